// What the profile maker wizard offers and remembers, and how it sums up what was entered.
#pragma once

#include <string>
#include <vector>

#include "driver/profile_sheets.h"

namespace pomvex {

// The lists of the wizard's boxes and the customer's details, as they stand between runs.
struct TWizardEntries {
  std::vector<std::string> InkMakers, InkTypes, MediaDescs, MediaMakers, MediaTypes, PrinterModels;
  std::string Address1, Address2, BusinessName, City, Contact, Email, Fax, Phone;
};

TWizardEntries BuiltInWizardEntries();

// In section "InkSets" of `path`. A stored list takes the place of the built-in one; a missing
// file gives the built-in entries.
TWizardEntries ReadWizardEntries(const std::string& path);
// Throws std::system_error.
void WriteWizardEntries(const std::string& path, const TWizardEntries& entries);

// Adds a typed text that the list lacks, whatever its case, and sorts the list.
void AddTypedEntry(std::vector<std::string>& list, const std::string& typed);

// The business name and the e-mail are required.
bool SheetInfoComplete(const TProfileSheetInfo& info);

// A line for each field but the ink set: its label in 14 characters, a TAB and its text.
std::vector<std::string> WizardSummary(const TProfileSheetInfo& info);

}  // namespace pomvex
