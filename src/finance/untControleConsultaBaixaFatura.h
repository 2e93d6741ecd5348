#pragma once
// TfrmControleConsultaBaixaFatura: "Controle de Consulta e Baixa de Faturas".
// The bills due in a period, found by number or name; one chosen by a
// double-click is settled or its settlement cancelled, each written only
// while the stored bill is still as expected. The list is never written: the
// settled mark it shows is kept by (number, order), so the row marked is the
// bill settled wherever the search has moved the cursor.

#include "platform/widgets/QelForm.h"

#include <QHash>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qel {
class CurrencyEdit;
class DataGrid;
class DateEdit;
} // namespace qel
namespace search {
class GradePesquisa;
}

namespace financeiro {

class TfrmControleConsultaBaixaFatura : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleConsultaBaixaFatura(QWidget *parent = nullptr);
    ~TfrmControleConsultaBaixaFatura() override;

    const search::GradePesquisa &lista() const { return *m_lista; }
    // The row's bill is settled, as the list now shows it.
    bool baixada(int linha) const;

    // "Exibir Faturas".
    void AbrirConsulta();
    // The double-click: the current row into the detail boxes.
    void EscolherFatura();
    void BaixarFatura();
    void CancelarBaixa();
    void ExibirDocumentos();
    void Localizar(const QString &texto);

    qel::DateEdit *dtedtInicio;
    qel::DateEdit *dtedtFim;
    QCheckBox *chkbxBaixados;
    QPushButton *btbtnExibir;
    QLineEdit *edtPesquisa;
    qel::DataGrid *dbgrdDados;
    QWidget *pnlDocumentos;
    QPlainTextEdit *mmNotaFiscal;
    QPlainTextEdit *mmValorNota;
    QLineEdit *edtNumeroFatura;
    QLineEdit *edtOrdem;
    QLineEdit *edtDataEmissao;
    QLineEdit *edtNomeCliente;
    QLineEdit *edtVencimento;
    qel::CurrencyEdit *crrncedtValor;
    qel::CurrencyEdit *crrncedtDesconto;
    qel::CurrencyEdit *crrncedtValorDesconto;
    QLineEdit *edtDataDesconto;
    QLineEdit *edtCondEspecial;
    QPushButton *btbtnExibirDocumentos;
    QPushButton *btbtnCancelarBaixa;
    qel::DateEdit *dtedtDataPagamento;
    qel::CurrencyEdit *crrncedtValorPago;
    QPushButton *btbtnBaixar;
    QPushButton *btbtnFechar;

private:
    static QString chave(const QString &numero, const QString &ordem);
    void marcar(const QString &baixado);

    search::GradePesquisa *m_lista = nullptr;
    // BAIXADO written since the listing, by (number, order).
    QHash<QString, QString> m_baixados;
};

} // namespace financeiro
