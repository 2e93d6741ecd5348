#pragma once
// "Lançamento de Cartões": a card sale typed as operator, date, value and
// number of instalments becomes one entry per instalment (CartaoRules) in
// the window's own list; "Salvar Lançamento" writes the whole list in one
// transaction and empties it only when that succeeded.

#include "finance/CartaoRules.h"
#include "platform/widgets/QelForm.h"

#include <vector>

class QComboBox;
class QLineEdit;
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

// The operators' editable drop-down of both card windows: upper case,
// completing from the list as one types.
QComboBox *comboOperadoras(QWidget *pai, const char *nome);

class TfrmControleLancamentoCartao : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleLancamentoCartao(QWidget *parent = nullptr);

    // The operators again, the list empty, the panel empty.
    void Reiniciar();
    void btbtnAdicionarClick();
    void btbtnCancelarEntradaClick();
    void btbtnSalvarClick();
    void excluirLinha(int linha);

    const std::vector<LancamentoCartao> &linhas() const { return m_linhas; }
    Money total() const { return m_total; }

    QComboBox *cmbbxOperadora;
    qel::DateEdit *dtedtDataLancamento;
    qel::CurrencyEdit *crrncedtValor;
    QLineEdit *edtParcelas;
    QPushButton *btbtnAdicionar;
    QPushButton *btbtnCancelarEntrada;
    documento::GradeItens *dbgrdLancamentos;
    qel::CurrencyEdit *crrncedtTotal;
    QPushButton *btbtnSalvar;
    QPushButton *btbtnFechar;
    QPushButton *btbtnCancelar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostrarTotal();

    std::vector<LancamentoCartao> m_linhas;
    Money m_total;
    documento::ModeloItens *m_modelo;
    bool m_mostrado = false;
};

} // namespace financeiro
