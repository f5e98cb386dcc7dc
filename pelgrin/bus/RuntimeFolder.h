#pragma once

// The per-user runtime folder (locks, sockets). Where XDG_RUNTIME_DIR is unset (a root
// shell, cron, ssh), Qt falls back to a folder of its own and warns on every start; the
// programs choose that folder themselves, quietly, before anything asks Qt for it.
namespace RuntimeFolder {

// Sets XDG_RUNTIME_DIR to a private folder of this user's under the temporary folder when
// it is unset; leaves it alone otherwise. A folder there that another user owns is not
// used (Qt then says so itself).
void ensure();

} // namespace RuntimeFolder
