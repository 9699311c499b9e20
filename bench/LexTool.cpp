// morvane-lex FILE: the lexer alone over a file, as a translation runs it (the text
// read whole, CRs dropped, the embedded C table), counting the lexemes: the lexer's
// row of the benchmark.
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/core/Translator.h"
#include "cgrammar/CTables.h"
#include "lexer/Lexer.h"
#include "support/FileIO.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: morvane-lex FILE\n";
    return 2;
  }
  try {
    morvane::UserTypeTable table;
    std::string text = morvane::prepareLexerText(morvane::readFileBytes(argv[1]), false, {}, table);
    const auto lexTable = morvane::cgrammar::loadLexTable();
    morvane::LexStringConsumer consumer(std::move(text));
    morvane::Lexer lexer(&consumer, lexTable.get());
    long long count = 0;
    while (lexer.nextLexeme()) ++count;
    std::printf("%lld lexemes\n", count);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "morvane-lex: " << e.what() << "\n";
    return 1;
  }
}
