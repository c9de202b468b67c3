// The message log of a test, fresh for each capture.
#include "support/message_capture.h"

MessageCapture::MessageCapture()
{
	messages_init();
	character_generated = true;
	p_ptr->is_dead = false;
	auto_more = true;
	start_ = message_num();
}

MessageCapture::~MessageCapture()
{
	messages_free();
}

std::vector<std::string> MessageCapture::messages() const
{
	std::vector<std::string> out;
	for (int age = message_num() - start_ - 1; age >= 0; --age) out.push_back(message_str(static_cast<s16b>(age)));
	return out;
}
