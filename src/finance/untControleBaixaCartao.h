#pragma once
// "Controle Baixa de Cartão": the open card entries of one operator due in
// a period, every one ticked at first; "F4 - Gravar" settles the ticked ones
// in one transaction, each only while it is still stored open (an entry
// deleted or settled meanwhile at another workstation is skipped and named
// afterwards).

#include "finance/CartaoRules.h"
#include "platform/widgets/QelForm.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qel {
class CurrencyEdit;
class DateEdit;
}
namespace documento {
class GradeItens;
class ModeloItens;
}

namespace financeiro {

class TfrmControleBaixaCartao : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleBaixaCartao(QWidget *parent = nullptr);

    // The list of the filter; true when it holds rows.
    bool AbrirConsulta();
    // "Exibir": the list, or the filter emptied when there is nothing.
    void btbtnExibirClick();
    // Settles the ticked entries; true when every one of them was written.
    bool GravarBaixa();
    void btbtnGravarClick();
    void btbtnCancelarClick();
    void marcar(int linha);
    void marcarTodas(bool baixar);
    void excluirLinha(int linha);
    void ordenarPor(int coluna);

    const std::vector<LancamentoCartao> &linhas() const { return m_linhas; }
    const TotaisCartao &totais() const { return m_totais; }
    bool listando() const { return m_listando; }
    // The entries the last settlement skipped, as it named them.
    const QStringList &ignorados() const { return m_ignorados; }

    qel::DateEdit *dtedtDataIni;
    qel::DateEdit *dtedtDataFim;
    QComboBox *cmbbxOperadora;
    QPushButton *btbtnExibir;
    QGroupBox *pnlLista;
    documento::GradeItens *dbgrdLancamentos;
    qel::CurrencyEdit *crrncedtTotalGeral;
    qel::CurrencyEdit *crrncedtTotalBaixar;
    qel::CurrencyEdit *crrncedtTotalGeralLiquido;
    qel::CurrencyEdit *crrncedtTotalBaixarLiquido;
    QPushButton *btbtnGravar;
    QPushButton *btbtnCancelar;
    QPushButton *btbtnFechar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostrarTotais();
    void limparTotais();

    std::vector<LancamentoCartao> m_linhas;
    TotaisCartao m_totais;
    QStringList m_ignorados;
    documento::ModeloItens *m_modelo;
    bool m_listando = false;
    bool m_mostrado = false;
};

} // namespace financeiro
