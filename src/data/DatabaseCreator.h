#pragma once
// Creation of a new shop database in a folder: the file, its schema and seed
// rows, the administrator and the folder's DATA.INI.

#include "data/Schema.h"

#include <QString>

namespace data {

struct CreationRequest {
    QString folder;            // the shop folder: BDDADOS.FDB and DATA.INI go here
    Administrator admin;
    QString databasePassword;  // written into DATA.INI
};

// Creates everything or nothing. Returns an empty string on success, else the
// message to show (in Portuguese).
QString createShopDatabase(const CreationRequest &request);

} // namespace data
