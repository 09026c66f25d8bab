// ProgramInfo: the version every program reports and where a program finds its read-only data.
#pragma once

#include <string>
#include <string_view>

namespace Engine::ProgramInfo {

// The version of this build: the project version, with the checkout's description when built
// from a git checkout ("0.1.0", "0.1.0+3.gabc1234", "0.1.0+gabc1234.dirty").
std::string_view Version();
// What every program's --version prints: "NAME VERSION".
std::string VersionLine(std::string_view program);
// When an argument before any "--" is "--version": prints VersionLine(program) and a line end to
// standard output and returns true (the program then exits with success).
bool PrintVersionIfAsked(int argc, const char* const* argv, std::string_view program);

// The folder of the running program; empty when it cannot be told.
std::string ExecutableFolder();
// A read-only data path: `buildTreePath` (in the source tree) for a program of the build tree;
// for an installed one `relative` under share/lettergrove beside its bin folder. Only the path
// chosen is ever looked at.
std::string DataPath(std::string_view buildTreePath, std::string_view relative);
// The game's data folder (lexicons, themes, remote defaults) by the same rule; empty when the
// program's folder cannot be told.
std::string DataFolder();

}  // namespace Engine::ProgramInfo
