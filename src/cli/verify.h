#pragma once
// The verification table of `trellis-cli verify`: published cases, each worked by one of the
// program's own engines and compared with the published figure.
//
// A table is text, one case a line; blank lines and lines starting with "#" are ignored:
//
//   id | kind | inputs | quantity | reference | tolerance | source
//
//   id         a name of letters, digits, "-", "_" or ".", unique in the table
//   kind       which engine works the case (the kinds table, Kinds(): single-span, multi-span,
//              code-check, section, shape, torsion, member-check, beam-check, multi-span-check)
//   inputs     NAME=VALUE words separated by spaces, the names the kind accepts
//   quantity   one of the kind's quantities (the value compared)
//   reference  the published figure, a number in the kind's units
//   tolerance  the largest relative difference |value - reference| / |reference| that passes
//              (a reference of 0 compares the absolute difference)
//   source     the book, table or equation the reference comes from (the rest of the line, so it
//              may hold "|")
//
// Adding a kind: one entry in Kinds() (verify_kinds.cc) with its inputs, quantities and the
// function that works a case through the tool's core.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "code_check/code_check.h"
#include "common/outcome.h"

namespace trellis::cli::verify {

// What a kind needs from the command besides the case: where the shape tables are, the
// command's code-check tables.
struct Environment {
  std::string shape_folder;  // ends in a separator, or empty for the working folder
  code_check::CodeCheck* code_check = nullptr;
};

// A case's inputs after the defaults of its kind were filled in.
class Inputs {
 public:
  explicit Inputs(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  const std::string& Text(const std::string& name) const { return values_.at(name); }
  // The input as a number; the table reader has checked that a numeric input reads as one.
  double Number(const std::string& name) const;
  // The input as a whole number from `low` to `high`; throws std::invalid_argument otherwise.
  int Whole(const std::string& name, int low, int high) const;

 private:
  std::map<std::string, std::string> values_;
};

// The program's value of a case, or Failed with why it could not be worked out.
struct Worked {
  Outcome outcome;
  double value = 0;
};

struct InputSpec {
  const char* name;
  bool numeric;
  const char* default_text;  // nullptr: the input is required
};

struct Kind {
  const char* name;
  const char* summary;  // for the command's help: what is worked, units
  std::vector<InputSpec> inputs;
  std::vector<const char*> quantities;
  Worked (*work)(const Inputs& inputs, const std::string& quantity, const Environment& env);
};

const std::vector<Kind>& Kinds();
const Kind* FindKind(const std::string& name);

struct Case {
  int line = 0;  // in its table
  std::string id, kind, quantity, source;
  std::string inputs_text;     // as written
  std::string reference_text;  // the published figure as written
  std::map<std::string, std::string> inputs;
  double reference = 0, tolerance = 0;
};

struct Table {
  Outcome outcome;  // Failed names the line and what is wrong with it
  std::vector<Case> cases;
};

// Reads a table; `name` (the file's name, or "built-in table") starts a fault's message.
Table ReadTable(const std::string& text, const std::string& name);

// The table the command runs without --cases.
const char* BuiltInTable();

struct Result {
  const Case* source_case = nullptr;
  Worked worked;
  double difference = 0;  // relative (absolute for a reference of 0)
  bool pass = false;
};

Result Run(const Case& c, const Environment& env);

}  // namespace trellis::cli::verify
