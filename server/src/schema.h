// The tables of the server's one SQLite file.
#pragma once

namespace farmsrv {

class Database;

// Creates every table that is missing; existing data is left as it is.
void createSchema(Database& db);

}  // namespace farmsrv
