#pragma once
// "Lançamento de Créditos e Débitos em Caixa": the manual cash entries
// (AUTOMATICO "N"), opened by the browser "Consulta de Lançamentos" through
// its record form "CAIXA". The account's type decides the column: a revenue
// account ("R") takes the value as a credit, any other as a debit.
//
//   search::registrarFormularioCadastro<financeiro::TfrmLancamentoDespesa>("CAIXA");

#include "data/LancamentosCaixa.h"
#include "kit/cadastro/CadastroBase.h"

#include <optional>

namespace cadastro {
class CampoPesquisa;
}
namespace qel {
class SearchEdit;
}

namespace financeiro {

class TfrmLancamentoDespesa : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmLancamentoDespesa(QWidget *parent = nullptr);

    // The browser's way in: the operation and the row's ID.
    bool PrepararOperacao(const QString &operacao, const QString &codigo) { return AbreCadastro(operacao, codigo); }

    qel::UpperCaseEdit *edtDescricao;
    qel::DateEdit *mskedtData;
    cadastro::CampoPesquisa *conta;
    qel::SearchEdit *cmbedtCodigoConta;
    QLineEdit *EdtNomeConta;
    qel::CurrencyEdit *crrncedtValor;
    QComboBox *cmbbxFormaPagamento;

protected:
    void aoAbrir() override;
    void aoCarregar() override;
    bool conferir() override;
    void aoGravar(ds::ClientDataSet &dataSet) override;

private:
    // The row's account and value into the controls.
    void CarregarLancamento();
    void formaNaLista(int codigo, const QString &descricao);

    std::optional<data::LancamentosCaixa::Conta> m_conta; // looked up by conferir
};

} // namespace financeiro
