#pragma once
// dBase tables (.DBF) read and written on shapelib's DBF functions.
//
// Reading: records in file order, deleted ones skipped; C fields lose their
// trailing blanks, N and F read as double, D as QDate, L as bool, FoxPro's
// binary I (four bytes) as int; a blank value reads as a null QVariant. Text
// is decoded from the code page the header's language-driver byte names.
//
// Writing: a new table with given field descriptors, every value written by
// its field's type, width and decimals; a value that does not fit is refused,
// never cut (a text is cut to its width).
//
//   qel::dbase::DbfReader tabela;
//   if (!tabela.open(qel::dbase::findFile(pasta, "PRODUTOS.DBF"))) ... tabela.error()
//   const int codigo = tabela.indexOf("CODIGO");
//   while (tabela.next()) use(tabela.value(codigo));

#include "platform/dbase/CodePage.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace qel::dbase {

struct FieldDef {
    QString name;
    char type = 'C'; // C, N, F, D, L, I
    int width = 0;
    int decimals = 0;
    bool operator==(const FieldDef &) const = default;
};

// The path of `name` in `folder`, the file's name matched without regard to
// case ("produtos.dbf" for "PRODUTOS.DBF"); empty when there is none.
QString findFile(const QString &folder, const QString &name);

class DbfReader {
public:
    DbfReader();
    ~DbfReader();
    DbfReader(const DbfReader &) = delete;
    DbfReader &operator=(const DbfReader &) = delete;

    // False, with error() in Portuguese, when the file is missing or its
    // header is not a dBase table's.
    bool open(const QString &path);
    void close();
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    const QList<FieldDef> &fields() const { return m_fields; }
    int indexOf(const QString &name) const; // case-insensitive; -1 when absent
    quint8 languageDriver() const { return m_driver; }
    CodePage codePage() const { return m_codePage; }
    int recordCount() const; // in the file, deleted ones included

    // To the next record not deleted; false at the end, or when a record
    // cannot be read (error() then says so).
    bool next();
    // Back before the first record.
    void rewind() { m_record = -1; }
    int recordNumber() const { return m_record; } // 0-based, in the file
    QVariant value(int field) const;
    QVariant value(const QString &field) const { return value(indexOf(field)); }
    // The field's bytes as stored (no decoding, no trimming).
    QByteArray raw(int field) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
    QString m_error;
    QList<FieldDef> m_fields;
    QList<int> m_offsets;
    quint8 m_driver = 0;
    CodePage m_codePage = CodePage::Cp850;
    int m_record = -1;
    const char *m_tuple = nullptr;
};

class DbfWriter {
public:
    DbfWriter();
    ~DbfWriter();
    DbfWriter(const DbfWriter &) = delete;
    DbfWriter &operator=(const DbfWriter &) = delete;

    // Creates (or empties) the file `path` with these fields and the header's
    // language-driver byte; text is written in its code page.
    bool create(const QString &path, const QList<FieldDef> &fields, quint8 languageDriver);
    // One record; values in field order, a null or missing one written blank.
    // A value that does not fit refuses the record (error() names it); the
    // table goes on.
    bool append(const QVariantList &values);
    // Writes the header and closes the file; false when anything failed.
    bool close();
    QString error() const { return m_error; }
    // The file is not whole: the table must not be used.
    bool failed() const { return m_failed; }
    int indexOf(const QString &name) const;
    const QList<FieldDef> &fields() const { return m_fields; }

    // The field's bytes for a value; false when it does not fit (numbers
    // are never cut, texts are).
    static bool formatValue(const FieldDef &field, const QVariant &value, CodePage pagina, QByteArray *bytes,
                            QString *error);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
    QString m_error;
    QList<FieldDef> m_fields;
    CodePage m_codePage = CodePage::Cp850;
    int m_records = 0;
    int m_recordLength = 1;
    bool m_failed = false; // the file is not whole (a value refused is not a failure)
};

} // namespace qel::dbase
