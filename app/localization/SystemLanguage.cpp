// Names of the system-language numbers and the locale-to-language mapping.
#include "app/localization/SystemLanguage.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace {

constexpr std::array<std::string_view, SystemLanguages::Count> Names = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// ISO 639-1 codes, with the withdrawn ones older systems still report (iw, in, mo, sh) and the
// Norwegian written forms (nb, nn).
constexpr std::pair<std::string_view, SystemLanguage> Codes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"mo", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits a tag at "_", "-", "." or "@" into its lower-case subtags, stopping at the encoding
// (".UTF-8") or modifier ("@euro") of a POSIX locale.
std::vector<std::string> Subtags(std::string_view locale) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : locale) {
    if (c == '.' || c == '@') break;
    if (c == '_' || c == '-') {
      parts.push_back(Lower(current));
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(Lower(current));
  return parts;
}

SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
  for (std::size_t i = 1; i < subtags.size(); ++i) {
    const std::string& s = subtags[i];
    if (s == "hans" || s == "cn" || s == "sg") return SystemLanguage::ChineseSimplified;
    if (s == "hant" || s == "tw" || s == "hk" || s == "mo")
      return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

std::string SystemLanguages::Name(int number) {
  if (IsDefined(number)) return std::string(Names[static_cast<std::size_t>(number)]);
  return std::to_string(number);
}

SystemLanguage SystemLanguages::FromLocale(std::string_view locale) {
  const std::vector<std::string> subtags = Subtags(locale);
  const std::string& language = subtags.front();
  for (const auto& [code, value] : Codes) {
    if (code == language) {
      return value == SystemLanguage::Chinese ? ChineseVariant(subtags) : value;
    }
  }
  return SystemLanguage::Unknown;
}
