/*
 * Holds a query's rows in memory as lists of values whose positions follow m_campos, while
 * m_indice finds a position by upper-case name. garantirCampo is where columns are added, which
 * keeps both in step. Rows may be shorter than the column list, and reading past their end gives
 * null.
 */
#include "kit/documento/LinhasImpressao.h"

#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <limits>

namespace documento {

LinhasImpressao::LinhasImpressao(const QStringList &campos)
{
    for (const QString &campo : campos)
        garantirCampo(campo);
}

LinhasImpressao LinhasImpressao::ler(fb::Connection &conexao, const QString &sql, const QVariantHash &parametros)
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    fb::Transaction transacao(conexao, opcoes);
    fb::Statement consulta(transacao, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        consulta.setParam(it.key(), it.value());
    fb::ResultSet resultado = consulta.open(transacao);
    LinhasImpressao linhas;
    // A name the query gives twice (V.*, I.*) keeps its first column.
    QList<int> colunas;
    // For the columns ID, NOME, ID, `colunas` becomes 0, 1: the third is skipped, and each row's
    // values line up with m_campos.
    for (int c = 0; c < resultado.columnCount(); ++c)
        if (linhas.fieldIndex(resultado.column(c).name) < 0) {
            linhas.garantirCampo(resultado.column(c).name);
            colunas << c;
        }
    while (resultado.next()) {
        QVariantList valores;
        valores.reserve(colunas.size());
        for (int c : colunas)
            valores << resultado.value(c);
        linhas.m_linhas.append(std::move(valores));
    }
    resultado.close();
    transacao.commit();
    return linhas;
}

QVariant LinhasImpressao::value(int row, int field) const
{
    if (row < 0 || row >= m_linhas.size() || field < 0)
        return {};
    // QList::value returns a null QVariant past the row's end, so a column added later needs no
    // change to existing rows.
    return m_linhas.at(row).value(field);
}

int LinhasImpressao::fieldIndex(const QString &name) const
{
    return m_indice.value(name.toUpper(), -1);
}

QString LinhasImpressao::texto(int linha, const QString &campo) const
{
    return textoValor(valor(linha, campo));
}

void LinhasImpressao::definir(int linha, const QString &campo, const QVariant &valor)
{
    // The column is added even when the row does not exist; only the value is then dropped.
    const int posicao = garantirCampo(campo);
    if (linha < 0 || linha >= m_linhas.size())
        return;
    QVariantList &valores = m_linhas[linha];
    // A row of 2 values written at position 4 first grows to 5 with nulls, then takes the value.
    while (valores.size() <= posicao)
        valores.append(QVariant());
    valores[posicao] = valor;
}

void LinhasImpressao::acrescentar(const QVariantList &valores)
{
    m_linhas.append(valores);
}

int LinhasImpressao::garantirCampo(const QString &campo)
{
    // "Nome" and "NOME" are one column; the spelling given first stays in m_campos.
    const QString chave = campo.toUpper();
    const auto it = m_indice.constFind(chave);
    if (it != m_indice.constEnd())
        return *it;
    m_campos << campo;
    m_indice.insert(chave, int(m_campos.size()) - 1);
    return int(m_campos.size()) - 1;
}

std::optional<int> numeroDocumento(const QString &texto)
{
    bool ok = false;
    // Parsed as 64 bits so that 2147483648 is seen as too large and refused instead of being cut
    // to an int.
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    if (!ok || numero < 1 || numero > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(numero);
}

QString textoValor(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(valor.toByteArray()).trimmed();
    return valor.toString().trimmed();
}

} // namespace documento
