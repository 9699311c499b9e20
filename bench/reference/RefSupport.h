// Input and error reporting shared by the reference programs.
#pragma once

#include <string>

// The file's bytes read whole, carriage returns dropped (as morvane-cli prepares its
// lexer text), then two NUL bytes for the scanner. Exits with 2 when unreadable.
std::string readScannerText(const char* file);
// Writes the text to the file; exits with 2 on failure.
void writeText(const char* file, const std::string& text);
