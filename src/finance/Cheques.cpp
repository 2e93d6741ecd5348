/*
 * Turns the cheque list's filter into a query and handles the small text rules of the cheque
 * register. consulta adds a condition only for the filter fields in use, with their values bound
 * as parameters. semMascara and mascaraCpfCnpj form a pair, one taking the punctuation off and the
 * other putting it on.
 */
#include "finance/Cheques.h"

namespace financeiro {

relatorios::ConsultaRelatorio Cheques::consulta(const FiltroCheque &filtro)
{
    relatorios::ConsultaRelatorio c(QStringLiteral("SELECT * FROM CONTROLE_CHEQUE"), false);
    if (filtro.periodo) {
        // The column's name comes from these fixed texts, so nothing the user types becomes part
        // of the SQL; DATA_CHEQUE is the fallback.
        const QString coluna = filtro.coluna == ColunaDataCheque::BomPara   ? QStringLiteral("BOM_PARA")
                               : filtro.coluna == ColunaDataCheque::Repasse ? QStringLiteral("DATA_DESTINO_CHEQUE")
                                                                            : QStringLiteral("DATA_CHEQUE");
        c.periodo(coluna, QStringLiteral("pDataIni"), QStringLiteral("pDataFim"), filtro.inicial, filtro.final_);
    }
    // The two texts must match the filter's wording exactly; any other one, the empty one
    // included, lists cheques in both states.
    if (filtro.situacao == QStringLiteral("NÃO REPASSADO"))
        c.condicao(QStringLiteral("REPASSOU = :pRepassou"), QStringLiteral("pRepassou"), QString::fromLatin1(kNaoRepassou));
    else if (filtro.situacao == QStringLiteral("REPASSADO"))
        c.condicao(QStringLiteral("REPASSOU = :pRepassou"), QStringLiteral("pRepassou"), QString::fromLatin1(kRepassou));
    if (!filtro.cliente.isEmpty())
        c.condicao(QStringLiteral("NOME_CLI_CHEQUE = :pCliente"), QStringLiteral("pCliente"), filtro.cliente);
    if (!filtro.portador.isEmpty())
        c.condicao(QStringLiteral("DESTINO_CHEQUE = :pPortador"), QStringLiteral("pPortador"), filtro.portador);
    c.ordenar(QStringLiteral("DATA_CHEQUE"));
    return c;
}

QString Cheques::mascaraCpfCnpj(const QString &texto)
{
    // The mask is stripped first, so text that already has one is formatted again without doubling
    // it. 12345678901 becomes 123.456.789-01. Only the length is looked at, not whether the
    // characters are digits.
    const QString t = semMascara(texto);
    if (t.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(t.mid(0, 3), t.mid(3, 3), t.mid(6, 3), t.mid(9, 2));
    if (t.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(t.mid(0, 2), t.mid(2, 3), t.mid(5, 3), t.mid(8, 4), t.mid(12, 2));
    // Any other length comes back without its punctuation, so a half-typed number loses its dots
    // too.
    return t;
}

QString Cheques::semMascara(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('-'));
    return t;
}

// The stored mark follows from the date alone, and uses the same constants that consulta filters
// by.
QString Cheques::repassou(const QDate &dataRepasse)
{
    return QString::fromLatin1(dataRepasse.isValid() ? kRepassou : kNaoRepassou);
}

} // namespace financeiro
