#pragma once
// TfrmRelatorioEtiquetaCodigoBarra: the list of products to label (from a
// registration period or typed one by one), printed as page labels through
// "Etiqueta.fr3" or sent to a label printer in its own language with the
// settings of the second tab.

#include "platform/widgets/QelForm.h"
#include "reports/EtiquetaCodigoBarraRules.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cadastro {
class CampoPesquisa;
}
namespace ds {
class ClientDataSet;
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
class DateEdit;
}

class TfrmRelatorioEtiquetaCodigoBarra : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmRelatorioEtiquetaCodigoBarra(QWidget *parent = nullptr);
    ~TfrmRelatorioEtiquetaCodigoBarra() override;

    // The list in its order.
    QList<etiquetas::ItemEtiqueta> itens() const;
    // The page labels of the list: one row per label, in list order.
    QList<etiquetas::ItemEtiqueta> etiquetasPagina() const;
    etiquetas::AjustesImpressora ajustes() const;

    void btbtnGeraEtiquetaClick();
    void cmbedtCodigoProdutoExit();
    void btbtnAdicionarClick();
    void BitBtn1Click();
    void btbtnImprimirEtiquetaClick();
    void EditarlayoutdoOramento1Click();
    void btbtnImprimeEtiquetaJoiaClick();
    void btbtnSalvaConfiguracaoClick();
    void btbtnRestaurarClick();

    QTabWidget *pgctrlEtiqueta;
    qel::DateEdit *dtedtDataInicial;
    qel::DateEdit *dtedtDataFinal;
    QPushButton *btbtnGeraEtiqueta;
    cadastro::CampoPesquisa *cmbedtCodigoProduto;
    QLineEdit *edtDescricaoMateria;
    qel::CurrencyEdit *crrncedtQuantidade;
    QPushButton *btbtnAdicionar;
    qel::DataGrid *dbgrdDados;
    QPushButton *BitBtn1;
    qel::CurrencyEdit *crrncedtTotalEtiqueta;
    QPushButton *btbtnImprimeEtiquetaJoia;
    QPushButton *btbtnImprimirEtiqueta;
    QPushButton *BitBtn3;

    QComboBox *cbModelo;
    QComboBox *cbDPI;
    QComboBox *cbPorta;
    QCheckBox *ckMemoria;
    QLineEdit *eAvanco;
    QLineEdit *edtTipocodigoBarra;
    QLineEdit *edtLarg1;
    QLineEdit *edtLarg2;
    QLineEdit *EsquerdaDescricao;
    QLineEdit *EsquerdaCodigo;
    QLineEdit *EsquerdaCodBarra;
    QLineEdit *EsquerdaRazao;
    QLineEdit *EsquerdaPreco;
    QLineEdit *edtAlturaCodigo;
    QLineEdit *edtAlturaBarra;
    QLineEdit *edtAlturaPreco;
    QLineEdit *edtFonteCodigo;
    QLineEdit *edtFontePreco;
    QPushButton *btbtnRestaurar;
    QPushButton *btbtnSalvaConfiguracao;

    std::unique_ptr<ds::ClientDataSet> clntdtstDados;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void abrirLista();
    void carregarAjustes();
    void adicionar(const etiquetas::ItemEtiqueta &item);
    void atualizarTotal();

    ds::TableModel *m_modelo = nullptr;
    bool m_mostrado = false;
    // The product the last look-up found.
    std::optional<etiquetas::ItemEtiqueta> m_achado;
};
