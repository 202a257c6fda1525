#pragma once

// Qt's own dialogs speak French like the program: Qt's French catalogue,
// and over it ours, for the texts that catalogue lacks or words wrongly and
// for the few the program words its own way.
namespace platform {

// Installs both catalogues on the application, once.
void InstallerTraductions();

}  // namespace platform
