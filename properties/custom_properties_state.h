// The process-wide state of the custom-properties side gathered in one place, so that tests can put
// it back to what a freshly loaded plug-in holds.
#pragma once

// Empties SettingsFolder, SettingsFilePath, SettingsText and PaperEntryTexts, puts DetailSettings
// back to its defaults and PaperSlot and ExportAllowed to 0, and drops DialogPalette. Only tests
// call it: the plug-in itself keeps this state for the life of the process.
void ResetCustomPropertiesState();
