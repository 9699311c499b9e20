// The flex + bison reference of the C front end: what the generated scanner and
// parsers offer the three reference programs (ref-scan, ref-check, ref-translate).
#pragma once

#include <string>
#include <string_view>

// Scans the buffer in place. It must end in two NUL bytes that are not part of the
// text (flex's end-of-buffer marks); it must outlive the scan.
void refScanBegin(std::string& buffer);
// The next token number, 0 at the end of the text, kRefLexError (RefTokens.h) for
// text that no rule matches.
int refScanNext();
// The text of the token refScanNext just returned.
std::string_view refScanText();

// Parses the text given to refScanBegin; true when the grammar accepts it. The
// translating parser stores the text of the whole unit in *result (when given).
bool refParse(std::string* result);
// Called by the parsers on a syntax error.
void refReportSyntaxError(const std::string& message);
