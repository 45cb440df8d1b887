#pragma once

#include "common/Result.h"

class TDm;

// Closing and opening again the program's own database around a restore.
namespace LiveStore {

// Closes every table of the data module and the connection, after the
// write-ahead log has been written back into the database file.
Status release(TDm& dm);
// Opens the connection with our settings and every table of the data module.
Status reopen(TDm& dm);

} // namespace LiveStore
