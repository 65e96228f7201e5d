// Counts of the input bytes that a decoder reads as no character of their code (the text-processing
// conversions report them). The definitions share the code page 932 tables of CodePages.cpp.
#pragma once

namespace plat {

// The bytes of code page 932 text that stand for no character of it: a lead byte without its trail
// byte, a double-byte code that is not the one its character is written as (both read as U+30FB or
// another character, as SjisBytesExact finds), and the single bytes 0x80, 0xA0 and 0xFD to 0xFF,
// which are read as stand-ins (U+0080 and private-use characters) that no other code holds.
long long SjisUndecodableBytes(const unsigned char* p, long long n);
// The bytes of UTF-8 text that start no well-formed character (each is read as U+FFFD).
long long Utf8UndecodableBytes(const unsigned char* p, long long n);

}  // namespace plat
