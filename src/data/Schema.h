#pragma once
// The shop database's schema, kept by the program itself: tables, generators,
// key and stock triggers, cascades, procedures, indexes and seed rows.

#include <QString>
#include <QStringList>

namespace fb { class Connection; }

namespace data {

// The DDL statements, in order (from the schema script shipped in the program).
QStringList schemaStatements();
// The rows every shop database starts with (payment form 1, the cash revenue
// account, the walk-in customer).
QStringList seedStatements();

// Applies the schema (each DDL statement committed on its own, since later
// ones refer to earlier ones) and then the seed rows in one transaction.
void applySchema(fb::Connection &connection);

struct Administrator {
    QString name = QStringLiteral("ADMIN");
    QString password; // 3 to 5 characters, kept in capitals
};

// Inserts the administrator user: every right granted, administrator flag set.
void insertAdministrator(fb::Connection &connection, const Administrator &admin);

// True when the text may serve as a user's password: 3 to 5 characters, all
// of them ones the database (Latin-1) can hold.
bool isValidPassword(const QString &password);

} // namespace data
