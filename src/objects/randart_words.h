// The word list the artifact-name model learns from.
#pragma once

extern const char randart_words[];
