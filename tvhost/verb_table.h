// The form of a table of script lines: the shipped host's (verbs.cpp) and the one the test
// build adds (kTestVerbs). The dispatch and the help both read them, so neither can name a
// line the other lacks.
#pragma once

#include "tvhost/host.h"

enum Group { kCalling, kWaiting, kScript, kWindows, kProbes, kFiles, kMeasuring, kGroupCount };

typedef std::string (*VerbProc)(const Words& parsed, const std::string& line);

struct Verb {
  const char* name;
  Group group;
  bool ownsExpected;  // its "=> EXPECTED" belongs to the line it runs, not to its own result
  const char* form;
  const char* does;
  VerbProc run;
};

struct VerbTable {
  const Verb* verbs;
  size_t count;
};

// The lines for the library's own tests and benchmarks: none in the shipped host
// (no_test_verbs.cpp), tests/tvhost/test_verbs.cpp's in the test build.
extern const VerbTable kTestVerbs;

template <std::string (*F)(const std::vector<std::string>&)>
std::string WithWords(const Words& parsed, const std::string&) {
  return F(parsed.words);
}

template <std::string (*F)()>
std::string Alone(const Words&, const std::string&) {
  return F();
}

inline std::string FirstOr(const std::vector<std::string>& words, const char* otherwise) {
  return words.size() > 1 ? words[1] : otherwise;
}
