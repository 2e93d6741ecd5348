#include "sales/balcao/BaixaOrcamentoRules.h"

#include "platform/format/DisplayFormat.h"
#include "util/untBiblioteca.h"

#include <algorithm>

namespace vendas {

void TotalPagamentos::adicionarLinha(qint64 venda, qint64 codPagamento, const QString &descricao,
                                     qel::Money desconto, qel::Money totalLinha, const QString &tipo)
{
    auto forma = std::find_if(m_formas.begin(), m_formas.end(),
                              [codPagamento](const TotalPagamento &t) { return t.COD_PAGAMENTO == codPagamento; });
    if (forma == m_formas.end())
        m_formas.push_back({codPagamento, descricao, {}, {}});
    auto v = std::find_if(m_vendas.begin(), m_vendas.end(), [venda](const Venda &x) { return x.numero == venda; });
    if (v == m_vendas.end()) {
        m_vendas.push_back({venda, codPagamento, desconto, {}, {}});
        v = m_vendas.end() - 1;
    }
    (tipo == QLatin1String("N") ? v->normal : v->outras) += totalLinha;
}

QList<TotalPagamento> TotalPagamentos::totais() const
{
    std::vector<TotalPagamento> formas = m_formas;
    for (const Venda &v : m_vendas) {
        auto forma = std::find_if(formas.begin(), formas.end(),
                                  [&v](const TotalPagamento &t) { return t.COD_PAGAMENTO == v.pagamento; });
        const qel::Money linhas = v.normal + v.outras;
        // The "N" part of the discount by the weight of its lines; a sale whose
        // lines add up to nothing puts it where its lines are.
        qel::Money parteNormal;
        if (!linhas.isZero())
            parteNormal = qel::Money::quotient(qel::Money::product(v.desconto, v.normal), linhas);
        else if (!v.normal.isZero() || v.outras.isZero())
            parteNormal = v.desconto;
        forma->VALOR1 += v.normal - parteNormal;
        forma->VALOR2 += v.outras - (v.desconto - parteNormal);
    }
    std::stable_sort(formas.begin(), formas.end(), [](const TotalPagamento &a, const TotalPagamento &b) {
        const int c = a.DESCRICAO.compare(b.DESCRICAO, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.COD_PAGAMENTO < b.COD_PAGAMENTO;
    });
    return QList<TotalPagamento>(formas.begin(), formas.end());
}

TextosPagamento textosPagamento(const QList<TotalPagamento> &totais, bool mostrarTotal2)
{
    TextosPagamento t;
    t.qrmmPagamento << QStringLiteral("Forma de Pagamento") + QString(20, QLatin1Char(' ')) << QString(50, QLatin1Char('-'));
    t.qrmmValores << QStringLiteral("       Total 1") << QString(23, QLatin1Char('-'));
    t.qrmmValores1 << QStringLiteral("      Total 2") << QString(23, QLatin1Char('-'));
    const QString formato = QStringLiteral("###,##0.00");
    for (const TotalPagamento &forma : totais) {
        t.qrmmPagamento << AlinharEsquerda(forma.DESCRICAO, 30);
        t.qrmmValores << QStringLiteral("R$ ") + AlinharDireita(qel::fmt::formatMoney(forma.VALOR1, formato), 30);
        if (mostrarTotal2)
            t.qrmmValores1 << QStringLiteral("R$ ")
                    + AlinharDireita(qel::fmt::formatMoney(forma.VALOR2, formato), 30);
    }
    return t;
}

} // namespace vendas
