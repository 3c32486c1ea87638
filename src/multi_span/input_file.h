#pragma once
// The multi-span job file: one value per line, first line "MSBFILE7". A file is read and checked
// completely into a new model; only a file that is valid from the first line to the last replaces
// the job the user holds.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/prompter.h"
#include "common/text_file.h"
#include "multi_span/model.h"

namespace trellis::multi_span {

inline constexpr const char* kJobFileMagic = "MSBFILE7";
inline constexpr const char* kJobFileFilter =
    "Multi Span Beam File(*.MSB)|*.MSB|Multi Span JSON Job(*.msj)|*.msj| all(*.*)|*.*";
// Save's filter for a job only the JSON layout holds: the JSON type first.
inline constexpr const char* kJsonJobFileFilter =
    "Multi Span JSON Job(*.msj)|*.msj|Multi Span Beam File(*.MSB)|*.MSB| all(*.*)|*.*";
inline constexpr const char* kJobFileSaveTitle = "Save Multi Span Input File";
inline constexpr const char* kJobFileLoadTitle = "Load Multi Span Input File";
inline constexpr const char* kNotAJobFileMessage =
    "THIS IS NOT A MULTI SPAN BEAM INPUT FILE FOR VERSION 3.7!";
inline constexpr const char* kFileIsSiMessage =
    "CLOSE THIS SCREEN, GO BACK TO THE MAIN MENU AND CHANG YOUR UNITS TO METRIC";
inline constexpr const char* kFileIsUsMessage =
    "CLOSE THIS SCREEN, GO BACK TO THE MAIN MENU AND CHANGE YOUR UNITS TO U.S.";

// Why a job holding load cases other than D, a combination set, patterned cases or a second
// uniform load on a span is not written in the text layout.
inline constexpr const char* kNeedsJsonMessage =
    "This job has load cases, combinations, pattern loading, more than one uniform load on a "
    "span, deflection limits other than L/360 and L/240 or a check other than the 9th-edition "
    "one, which a .MSB file cannot hold. Nothing was written: save it as a .msj file.";

// True when `path` ends in .msj (any letter case): Save writes the JSON job layout there.
bool IsJsonJobPath(const std::string& path);
// `path` with its extension replaced by .msj ("" stays "").
std::string JsonJobPathFor(const std::string& path);

// The whole file text, LF line ends. Numbers are plain number text with seven significant digits,
// or fifteen where seven would not read back the same single-precision value; text values are
// written bare (a line break inside one becomes a blank, since it would end the value).
std::string JobFileText(const Model& model);

// Writes the job beside `path` and renames it over `path`: the JSON layout into a .msj path, the
// text layout otherwise, which a job needing JSON (NeedsJsonLayout) is refused with
// kNeedsJsonMessage, nothing written. A job whose file would be refused on
// loading (a count out of range, a value that is not a finite number) is not written.
Outcome SaveJobFile(const std::string& path, const Model& model,
                    std::vector<std::string>* notes = nullptr);

struct JobFileLoad {
  Outcome outcome;             // Failed with why the file was refused
  std::optional<Model> model;  // the job, set exactly when the whole file was valid
  int line = 0;  // the 1-based line the refusal is about; 0 when it is the file itself
};

// Reads a job from the lines of a file (ReadJobFile also reads a JSON job, told by its content). With `working_units` set, a file written in the other
// unit system is refused with the message that tells the user to change units; without it the
// job keeps the units its file names. `integration_steps` is not part of the file and is carried
// into the new model.
JobFileLoad ParseJobFile(const std::vector<std::string>& lines,
                         std::optional<UnitSystem> working_units,
                         std::int16_t integration_steps = kDefaultIntegrationSteps);

JobFileLoad ReadJobFile(const std::string& path, std::optional<UnitSystem> working_units,
                        std::int16_t integration_steps = kDefaultIntegrationSteps);

// The "Load" menu entry: replaces `model` by the job in `path` when the file is valid in the
// model's unit system (the integration steps stay); otherwise leaves it untouched and fails with
// the message to show.
Outcome LoadJobFile(const std::string& path, Model& model);

// The "&Files" menu: asks for a file name (Cancelled when none is given), then saves or loads
// with the hourglass shown. A failed save or a refused file is shown as a message and changes
// nothing. With `last_path`, Save proposes it and a successful save remembers the name.
Outcome SaveJobCommand(const Model& model, Prompter& prompter, std::string* last_path = nullptr);
Outcome LoadJobCommand(Model& model, Prompter& prompter);
// The same load dialog, with `load` taking the chosen file (the document loads into its own job).
Outcome LoadJobCommand(Prompter& prompter, const std::function<Outcome(const std::string&)>& load);

}  // namespace trellis::multi_span
