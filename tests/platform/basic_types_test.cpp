// The basic types have the widths that stored records rely on.
#include "platform/basic_types.h"

#include <gtest/gtest.h>

TEST(BasicTypes, WidthsMatchTheRecordLayouts)
{
	EXPECT_EQ(sizeof(byte), 1u);
	EXPECT_EQ(sizeof(u16b), 2u);
	EXPECT_EQ(sizeof(u32b), 4u);
	EXPECT_EQ(sizeof(huge), 4u);
	EXPECT_TRUE(TRUE);
	EXPECT_FALSE(FALSE);
}
