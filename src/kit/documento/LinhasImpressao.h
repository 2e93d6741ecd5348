#pragma once
// The rows a printout of the sales side prints: the result of one bound
// query held in memory, with columns the printout adds or replaces (the
// customer's address as printed, the name typed at the counter). They are
// report data as they stand.

#include "platform/report/DataSource.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace fb {
class Connection;
}

namespace documento {

class LinhasImpressao : public qel::report::DataSource {
public:
    LinhasImpressao() = default;
    explicit LinhasImpressao(const QStringList &campos);

    // Runs the SELECT with its ":NAME" parameters bound, in a read-only
    // transaction of its own; every row into memory.
    static LinhasImpressao ler(fb::Connection &conexao, const QString &sql, const QVariantHash &parametros = {});

    int rowCount() const override { return int(m_linhas.size()); }
    QStringList fieldNames() const override { return m_campos; }
    QVariant value(int row, int field) const override;
    int fieldIndex(const QString &name) const override;
    using DataSource::value;

    bool vazia() const { return m_linhas.isEmpty(); }
    // A column's value in row `linha`; a column the rows lack is null.
    QVariant valor(int linha, const QString &campo) const { return value(linha, campo); }
    // The value as text, right-trimmed as CHAR columns are; bytes as Latin-1.
    QString texto(int linha, const QString &campo) const;
    double numero(int linha, const QString &campo) const { return valor(linha, campo).toDouble(); }
    // Sets the value, adding the column (null in every row) when it is new.
    void definir(int linha, const QString &campo, const QVariant &valor);
    void acrescentar(const QVariantList &valores); // missing values are null

private:
    int garantirCampo(const QString &campo);

    QStringList m_campos;
    QHash<QString, int> m_indice; // upper-case name -> position
    QList<QVariantList> m_linhas;
};

// The first row of other rows, as a named report source: the header, title
// and page-header bands read it on every page (the engine reads a named
// source's first row; the master rows themselves only in the detail).
class PrimeiraLinha : public qel::report::DataSource {
public:
    explicit PrimeiraLinha(const qel::report::DataSource &linhas) : m_linhas(linhas) {}
    int rowCount() const override { return std::min(1, m_linhas.rowCount()); }
    QStringList fieldNames() const override { return m_linhas.fieldNames(); }
    QVariant value(int row, int field) const override { return m_linhas.value(row, field); }
    int fieldIndex(const QString &name) const override { return m_linhas.fieldIndex(name); }
    using DataSource::value;

private:
    const qel::report::DataSource &m_linhas;
};

// A document number typed or passed as text: a whole number above 0 that
// fits the key columns; anything else is no number (it finds nothing).
std::optional<int> numeroDocumento(const QString &texto);

// A value as text (a binary blob holding text is read as Latin-1), trimmed.
QString textoValor(const QVariant &valor);

} // namespace documento
