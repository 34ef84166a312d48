/*
 * Loads, saves and extends what the profile wizard remembers, and checks and lists the record it
 * produces. Reading starts from the built-in lists and replaces those that the ini file has
 * stored; writing puts back the lists and the customer's texts. Both directions run over the same
 * two key tables, so what one writes the other finds. AddTypedEntry grows a list by a typed name,
 * while SheetInfoComplete and WizardSummary look only at the record.
 */
#include "ui/profiles/wizard_entries.h"

#include <QString>
#include <algorithm>

#include "base/ini_file.h"

namespace pomvex {
namespace {

// All the wizard's keys share this one section, for reading and for writing alike; under another
// name, entries saved earlier would not be found.
constexpr std::string_view kSection = "InkSets";

// Several of the models end in a blank, as they have always been stored.
const char* const kPrinterModels[] = {
    "ACCUPLOT 3800",
    "ACCUPLOT 4300",
    "AUTOTYPE ASPECT SERIES ",
    "CALCOMP CRYSTALJET ",
    "CALCOMP TECHJET 500 ",
    "CANON BJC-8500",
    "CANON BJ-W9000",
    "COLORSPAN DISPLAYMAKER ESPRIT ",
    "COLORSPAN DISPLAYMAKER FABRIJET XII ",
    "COLORSPAN DISPLAYMAKER MACH 12 ",
    "COLORSPAN DISPLAYMAKER SERIES XII ",
    "CONDÉ WF3600",
    "DURST LAMBDA ",
    "ENCAD CHROMA 24",
    "ENCAD NOVACUT",
    "ENCAD NOVAJET 500",
    "ENCAD NOVAJET 505",
    "ENCAD NOVAJET 600",
    "ENCAD NOVAJET 600E",
    "ENCAD NOVAJET 630",
    "ENCAD NOVAJET 700",
    "ENCAD NOVAJET 736",
    "ENCAD NOVAJET 750",
    "ENCAD NOVAJET 850",
    "ENCAD NOVAJET 880",
    "ENCAD NOVAJET I",
    "ENCAD NOVAJET II",
    "ENCAD NOVAJET III",
    "ENCAD NOVAJET IV",
    "ENCAD NOVAJET PRO",
    "ENCAD NOVAJET PRO 50",
    "ENCAD NOVAJET PRO 600",
    "ENCAD NOVAJET PRO 600E",
    "EPSON STYLUS COLOR 3000 ",
    "EPSON STYLUS PRO 5000 ",
    "EPSON STYLUS PRO 5500 ",
    "EPSON STYLUS PRO 7000/7500 ",
    "EPSON STYLUS PRO 9000/9500 ",
    "EPSON STYLUS PRO 10000 ",
    "EPSON STYLUS PRO 10000CF ",
    "FUJI CPP-54 ",
    "GRAPHTEC JX1060",
    "GRAPHTEC JX1130",
    "GRAPHTEC JX2000",
    "GRAPHTEC JX2100",
    "GRAPHTEC JX2150",
    "HP DESIGNJET 1050C/1055CM",
    "HP DESIGNJET 2000CP/2500CP/2800CP ",
    "HP DESIGNJET 3000CP/3500CP/3800CP ",
    "HP DESIGNJET 350C/650C ",
    "HP DESIGNJET 430",
    "HP DESIGNJET 500 ",
    "HP DESIGNJET 5000",
    "HP DESIGNJET 800 ",
    "HP DESINGJET 750C/755CM ",
    "INCA EAGLE ",
    "MIMAKI JV-1300 ",
    "MIMAKI JV2-130 ",
    "MIMAKI JV2-180 ",
    "MIMAKI JV2-130II ",
    "MIMAKI JV2-160II ",
    "MIMAKI JV2-180II",
    "MIMAKI JV4 ",
    "MIMAKI JV-900 ",
    "MIMAKI TIJ-50 ",
    "MIMAKI TX2-1600 ",
    "MUTOH HJ600",
    "MUTOH PHASER600",
    "MUTOH RJ4100",
    "MUTOH RJ6100",
    "MUTOH RJ8000",
    "NUR FRESCO SERIES ",
    "NUR SALSA SERIES ",
    "OYO TECHSTYLER ",
    "PRISMJET 38",
    "PRISMJET 46",
    "PRISMJET 62",
    "POMVEX CJ400",
    "POMVEX CJ500",
    "POMVEX CJ42",
    "POMVEX CJ52",
    "POMVEX FJ42",
    "POMVEX FJ52",
    "POMVEX FJ400",
    "POMVEX FJ500",
    "POMVEX FJ600",
    "POMVEX PC12",
    "POMVEX PC50",
    "POMVEX PC60",
    "POMVEX PC600",
    "POMVEX SC",
    "POMVEX SC500",
    "SCITEX SPRINTER ",
    "SELEX SG-950 ",
    "XEROX 8900 SERIES",
    "ZBE CHROMIRA ",
};

// Goes through QString so that letters outside ASCII are lowered too, as the É in "CONDÉ WF3600"
// needs; a conversion byte by byte would miss it.
std::string Lower(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

// Pairs the key prefix in the ini file with the list it fills, so a new list needs one more row in
// kLists and no new code for reading or writing.
struct TListKey {
  const char* Key;
  std::vector<std::string> TWizardEntries::*List;
};
// These strings are part of the stored format: a changed one cuts the wizard off from the list
// saved under the old name.
constexpr TListKey kLists[] = {{"comboinkmaker", &TWizardEntries::InkMakers},
                               {"comboInkType", &TWizardEntries::InkTypes},
                               {"combomediadesc", &TWizardEntries::MediaDescs},
                               {"combomediamaker", &TWizardEntries::MediaMakers},
                               {"combomediatype", &TWizardEntries::MediaTypes},
                               {"comboPrinterModel", &TWizardEntries::PrinterModels}};

// The counterpart of TListKey for single texts, which are stored under the bare key without a
// count.
struct TTextKey {
  const char* Key;
  std::string TWizardEntries::*Text;
};
constexpr TTextKey kTexts[] = {{"editaddress1", &TWizardEntries::Address1},
                               {"editaddress2", &TWizardEntries::Address2},
                               {"editBusinessname", &TWizardEntries::BusinessName},
                               {"editcity", &TWizardEntries::City},
                               {"editcontact", &TWizardEntries::Contact},
                               {"editemail", &TWizardEntries::Email},
                               {"editfax", &TWizardEntries::Fax},
                               {"editphone", &TWizardEntries::Phone}};

}  // namespace

// Serves as the starting point of each read, so a list that was never stored still offers these
// choices.
TWizardEntries BuiltInWizardEntries() {
  TWizardEntries entries;
  entries.PrinterModels.assign(std::begin(kPrinterModels), std::end(kPrinterModels));
  entries.InkTypes = {"Custom", "Pigment", "Dye", "Resin", "Toner"};
  entries.MediaTypes = {"GLOSS", "SEMIGLOSS", "MATTE"};
  entries.MediaDescs = {"Acrylic",          "Banner",
                        "Canvas",           "Cloth",
                        "Cotton",           "Foam",
                        "Paper - Gloss",    "Paper - Hi-Gloss",
                        "Paper - Matte",    "Paper - Semi-Gloss",
                        "Polyester",        "Silk",
                        "Tarpaulin",        "Vinyl - Clear",
                        "Vinyl - Gloss",    "Vinyl - Matte",
                        "Wet Strength Bond"};
  return entries;
}

// A list is stored as "<box>.Count" and "<box>.0", "<box>.1", ...
TWizardEntries ReadWizardEntries(const std::string& path) {
  const TIniFile ini = TIniFile::LoadOrEmpty(path);
  TWizardEntries entries = BuiltInWizardEntries();
  for (const auto& [key, list] : kLists) {
    const std::string prefix = std::string(key) + ".";
    // -1 stands for a list that was never stored, and the built-in one then stays. A stored count
    // of 0 is different: it clears the list and leaves it empty.
    const int count = ini.ReadInteger(kSection, prefix + "Count", -1);
    if (count < 0) continue;
    std::vector<std::string>& stored = entries.*list;
    stored.clear();
    // Bounds the work when the count in the file is absurd: 2000000000 leads to 10000 lookups and
    // no more.
    for (int i = 0; i < std::min(count, 10000); ++i) {
      const std::string item = ini.ReadString(kSection, prefix + std::to_string(i));
      // Gaps are closed up: a count of 3 with nothing under number 1 gives a list of two.
      if (!item.empty()) stored.push_back(item);
    }
  }
  for (const auto& [key, text] : kTexts) entries.*text = ini.ReadString(kSection, key);
  return entries;
}

// Works on the loaded file, not a new one, so that other content goes back with it.
void WriteWizardEntries(const std::string& path, const TWizardEntries& entries) {
  TIniFile ini = TIniFile::Load(path);
  for (const auto& [key, list] : kLists) {
    const std::string prefix = std::string(key) + ".";
    const std::vector<std::string>& items = entries.*list;
    // Written even for an empty list, as the 0 keeps the built-in choices from coming back on the
    // next read. It also ends a list that has shrunk: going from five items to three may leave
    // numbers 3 and 4 in the file, but they are not read.
    ini.WriteInteger(kSection, prefix + "Count", static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
      ini.WriteString(kSection, prefix + std::to_string(i), items[i]);
    }
  }
  for (const auto& [key, text] : kTexts) ini.WriteString(kSection, key, entries.*text);
  ini.Save(path);
}

// Names are compared without regard to case, and the spelling already in the list wins: "vinyl -
// matte" adds nothing where "Vinyl - Matte" is present. An empty text leaves the list untouched,
// its order included.
void AddTypedEntry(std::vector<std::string>& list, const std::string& typed) {
  if (typed.empty()) return;
  const std::string lower = Lower(typed);
  const bool known =
      std::any_of(list.begin(), list.end(), [&](const auto& item) { return Lower(item) == lower; });
  if (!known) list.push_back(typed);
  // Sorts even when nothing was added. The order goes by characters and not by numbers, so "EPSON
  // STYLUS PRO 10000 " comes before "EPSON STYLUS PRO 5000 ".
  std::sort(list.begin(), list.end(),
            [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
}

// Only these two fields are required. Submit keeps OK disabled when it finds either of them empty.
bool SheetInfoComplete(const TProfileSheetInfo& info) {
  return !FieldText(info, TProfileSheetInfo::BusinessName).empty() &&
         !FieldText(info, TProfileSheetInfo::Email).empty();
}

std::vector<std::string> WizardSummary(const TProfileSheetInfo& info) {
  // Indexed by field number, so the labels must follow the order of TField and there must be one
  // for each of the kFieldCount fields. A null entry keeps its place but leaves the field out of
  // the summary.
  static constexpr const char* kLabels[] = {
      "Name",     "Contact",  "Address", "Address",    "City,Zip",  "Phone",      "Fax",
      "Email",    "Printer",  "PrnType", "Resolution", "InkType",   nullptr,      "MediaType",
      "InkMaker", "InkBrand", "InkCode", "MediaMaker", "MediaDesc", "MediaBrand", "MediaCode"};
  std::vector<std::string> lines;
  for (int field = 0; field < TProfileSheetInfo::kFieldCount; ++field) {
    if (!kLabels[field]) continue;
    std::string label = kLabels[field];
    // Pads the labels to one width: "Fax" gets 11 blanks and "Resolution" 4. A label of more than
    // 14 characters would be cut.
    label.resize(14, ' ');
    lines.push_back(label + "\t" + FieldText(info, static_cast<TProfileSheetInfo::TField>(field)));
  }
  return lines;
}

}  // namespace pomvex
