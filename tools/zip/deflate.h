// DEFLATE (RFC 1951) as one block of the fixed Huffman codes, its matches
// found greedily through hash chains over a 32 KiB window: the same bytes
// for the same input, always.
#pragma once

#include <string>

std::string Deflated(const std::string& data);
