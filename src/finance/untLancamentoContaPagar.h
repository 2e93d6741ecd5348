#pragma once
// The payable's editor "Contas a Pagar": a title of a supplier, as the
// receivable's editor (LancamentoTitulo.h) with a daily fine and, when
// entered, monthly instalments: "Qtd. Parc." fills a grid of N titles of the
// typed value (documents "DOC iª de N", due month after month) that the user
// may change in place and that are saved together or not at all.

#include "finance/LancamentoTitulo.h"

#include <vector>

namespace documento {
class GradeItens;
class ModeloItens;
}

namespace financeiro {

class TfrmLancamentoContaPagar : public LancamentoTitulo {
    Q_OBJECT
public:
    explicit TfrmLancamentoContaPagar(QWidget *parent = nullptr);

    static TextosTitulo textosPagar();

    // Leaving "Qtd. Parc." in "Incluir": the grid of instalments afresh.
    void crrncedtParcelaExit();
    const std::vector<ParcelaPagar> &parcelas() const { return m_parcelas; }

    qel::CurrencyEdit *crrncedtParcela;
    documento::GradeItens *dbgrdParcela;

protected:
    void camposProprios() override;
    QList<QWidget *> ordemObrigatorios() const override;
    data::Gravacao gravarLinha(ds::ClientDataSet &dataSet) override;

private:
    void ordenarPor(int coluna);

    std::vector<ParcelaPagar> m_parcelas;
    documento::ModeloItens *m_modelo = nullptr;
};

} // namespace financeiro
