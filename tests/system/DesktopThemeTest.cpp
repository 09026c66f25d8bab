// The desktop's dark preference: GTK_THEME variants, the gsettings answer and the spawned query.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/system/DesktopTheme.h"
#include "tests/support/TempDir.h"

namespace DesktopTheme = Engine::DesktopTheme;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // An empty `value` unsets the variable, which is not the same as setting it to "". The old value
  // is copied into a string before any change, because the pointer from getenv may stop being
  // valid once setenv or unsetenv runs.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Scopes for the same variable must end in reverse order of their start, as nested locals do, so
  // that the outermost one puts back the real value.
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name has to outlive this object; the tests pass string
  // literals.
  const char* _name;
  std::optional<std::string> _old;
};

// A folder holding a `gsettings` script with `body`, to put first on PATH.
void WriteFakeGsettings(const std::string& folder, const std::string& body) {
  const std::string path = folder + "/gsettings";
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before anything runs it.
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  chmod(path.c_str(), 0755);
}

}  // namespace

TEST(DesktopTheme, ReadsTheGtkThemeVariant) {
  // The variant is what follows the last colon: "a:b:dark" is dark, while "Adwaita-dark" has no
  // colon and gives no answer. A trailing space is tolerated, a longer word such as "darker" is
  // not.
  const struct {
    const char* value;
    std::optional<bool> dark;
  } cases[] = {
      {"Adwaita:dark", true},           {"Adwaita:light", false},
      {"Adwaita", std::nullopt},        {"", std::nullopt},
      {"Adwaita:", std::nullopt},       {"HighContrast:dark ", true},
      {"Adwaita-dark", std::nullopt},   {"a:b:dark", true},
      {"Adwaita:darker", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopTheme::GtkThemeIsDark(c.value), c.dark) << c.value;
}

TEST(DesktopTheme, ReadsTheGnomeColourScheme) {
  // The quotes belong to the answer, so a bare prefer-dark is no answer. 'default' is one and
  // means false, not nullopt.
  const struct {
    const char* output;
    std::optional<bool> dark;
  } cases[] = {
      {"'prefer-dark'\n", true},
      {"'prefer-light'\n", false},
      {"'default'\n", false},
      {"prefer-dark", std::nullopt},
      {"", std::nullopt},
      {"'prefer-darkish'\n", std::nullopt},
      {"No such key “color-scheme”\n", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopTheme::ColorSchemeIsDark(c.output), c.dark) << c.output;
}

TEST(DesktopTheme, AsksGsettingsUnlessGtkThemeNamesAVariant) {
  const struct {
    const char* what;
    std::optional<std::string> gtkTheme;
    std::optional<std::string> gsettingsBody;  // none: no gsettings on PATH
    bool dark;
  } cases[] = {
      {"no gsettings, no GTK_THEME", std::nullopt, std::nullopt, false},
      {"gsettings prefers dark", std::nullopt, "echo \"'prefer-dark'\"", true},
      {"gsettings default", std::nullopt, "echo \"'default'\"", false},
      {"gsettings fails", std::nullopt, "echo \"'prefer-dark'\"; exit 1", false},
      {"gsettings never answers", std::nullopt, "exec sleep 30", false},
      {"GTK_THEME dark wins", "Adwaita:dark", "echo \"'prefer-light'\"", true},
      {"GTK_THEME light wins", "Adwaita:light", "echo \"'prefer-dark'\"", false},
      {"GTK_THEME without a variant", "Adwaita", "echo \"'prefer-dark'\"", true},
      {"arguments are passed as they are", std::nullopt,
       "[ \"$1 $2 $3\" = 'get org.gnome.desktop.interface color-scheme' ] && "
       "echo \"'prefer-dark'\"",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::TempDir dir;
    if (c.gsettingsBody) WriteFakeGsettings(dir.Path(), *c.gsettingsBody);
    // The fake's folder comes first; the system folders stay behind it so that the script can
    // still find `sleep`.
    const ScopedEnv path("PATH", dir.Path() + ":/usr/bin:/bin");
    const ScopedEnv gtk("GTK_THEME", c.gtkTheme);
    if (!c.gsettingsBody) {
      // Only the folder's own script may answer; a real gsettings on this machine must not.
      const ScopedEnv bare("PATH", dir.Path());
      EXPECT_EQ(DesktopTheme::PrefersDark(), c.dark);
    } else {
      // The failing script prints 'prefer-dark' but exits with 1, and false is expected: the exit
      // status outweighs the output.
      EXPECT_EQ(DesktopTheme::PrefersDark(200), c.dark);
    }
  }
}
