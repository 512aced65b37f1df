// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace ondrova::exporting {

// Maps an errno value to a reason for the refusal message; each listed code gets a translatable
// phrase under the "Export" context, and any other code falls through to the C library's own
// description.
UserText systemErrorText(int error) {
  switch (error) {
    case ENOENT: return userText(translatable("Export", "mappen eller filen finns inte"));
    case EACCES: return userText(translatable("Export", "du saknar behörighet"));
    case EPERM: return userText(translatable("Export", "systemet tillåter det inte"));
    case EROFS: return userText(translatable("Export", "filsystemet är skrivskyddat"));
    case ENOSPC: return userText(translatable("Export", "det finns inget utrymme kvar på enheten"));
    case EDQUOT: return userText(translatable("Export", "din diskkvot är slut"));
    case EFBIG: return userText(translatable("Export", "filen blir för stor"));
    case EISDIR: return userText(translatable("Export", "det är en mapp"));
    case ENOTDIR: return userText(translatable("Export", "en del av sökvägen är ingen mapp"));
    case EEXIST: return userText(translatable("Export", "filen finns redan"));
    case ELOOP: return userText(translatable("Export", "för många symboliska länkar i rad"));
    case ENAMETOOLONG: return userText(translatable("Export", "namnet är för långt"));
    case EIO: return userText(translatable("Export", "ett in- eller utmatningsfel på enheten"));
    // EMFILE and ENFILE both give the same phrase.
    case EMFILE:
    case ENFILE: return userText(translatable("Export", "för många öppna filer"));
    // Any code not listed above, including 0 or an unknown number, ends here with the text
    // std::strerror gives for it.
    default: return literalText(std::strerror(error));
  }
}

}  // namespace ondrova::exporting
