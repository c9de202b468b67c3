// Makes the messages a test causes readable: while a MessageCapture lives,
// the message log is fresh and msg_format logs at once, without waiting for
// a key (a living, generated character with auto_more on).  When it dies
// the log is freed and that state, the message colours, the top line's
// state and the player's window bits are as the test found them.
#pragma once

#include "platform/message.h"
#include "player/player.h"
#include "support/global_guard.h"
#include "world/dungeon.h"
#include "files/options.h"

#include <string>
#include <vector>

class MessageCapture {
public:
	MessageCapture();
	~MessageCapture();
	MessageCapture(const MessageCapture &) = delete;
	MessageCapture &operator=(const MessageCapture &) = delete;

	// Messages logged since the capture began, oldest first.
	std::vector<std::string> messages() const;

private:
	GlobalGuard<decltype(character_generated)> keep_generated_{character_generated};
	GlobalGuard<decltype(p_ptr->is_dead)> keep_dead_{p_ptr->is_dead};
	GlobalGuard<decltype(p_ptr->window)> keep_window_{p_ptr->window};  // a message asks for its window
	GlobalGuard<bool> keep_auto_more_{auto_more};
	GlobalGuard<decltype(message__color)> keep_colours_{message__color};
	GlobalGuard<decltype(msg_flag)> keep_flag_{msg_flag};
	GlobalGuard<decltype(message_column)> keep_column_{message_column};
	int start_ = 0;
};
