#pragma once
// TfrmCadastroProduto: the goods the shop sells. The code is typed or, left
// empty on a new product, proposed as the next number; the bar code can be
// built from the company's prefix; price and margin follow each other; the
// stock balances are written only where the form lets the user edit them
// (the "alteraestoque" setting, Ctrl+E for the physical stock); a picture
// chosen here is stored as JPEG in IMAGEM.

#include "kit/cadastro/CadastroBase.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/widgets/SearchEdit.h"

#include <QImage>

#include <functional>

class TfrmCadastroProduto : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroProduto(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtCodigoProduto;
    qel::UpperCaseEdit *edtDescricaoProduto;
    qel::UpperCaseEdit *edtAbreviada;
    qel::UpperCaseEdit *edtCodigoExterno;
    qel::UpperCaseEdit *edtEmbalagem;
    qel::UpperCaseEdit *edtLocacao;
    qel::UpperCaseEdit *edtReferencia;
    qel::UpperCaseEdit *edtMarca;
    qel::CurrencyEdit *crrncedtPrecoCusto;
    qel::CurrencyEdit *crrncedtMargemLucro;
    qel::CurrencyEdit *crrncedtPrecoVista;
    qel::CurrencyEdit *crrncedtPrecoPrazo;
    qel::CurrencyEdit *crrncedtDesconto;
    qel::CurrencyEdit *crrncedtEstoqueContabil;
    qel::CurrencyEdit *crrncedtEstoqueFisico;
    QLabel *lblEstoqueFisico;
    qel::CurrencyEdit *crrncedtEstoqueMinimo;
    qel::CurrencyEdit *crrncedtPeso;
    cadastro::CampoPesquisa *grupo;
    qel::SearchEdit *cmbedtCodigoGrupo;
    QLineEdit *edtDescricaoGrupo;
    QComboBox *cmbbxUnidade;
    cadastro::CampoPesquisa *fornecedor;
    qel::SearchEdit *cmbedtCodigoFornecedor;
    QLineEdit *edtNomeFornecedor;
    QCheckBox *chckbxAtivo;
    QCheckBox *chckbxGeraComp;
    QCheckBox *chckbxLavavel;
    QPlainTextEdit *mmObs;
    qel::DateEdit *dtedtDataCadastro;
    QLabel *imgFoto;
    QPushButton *btbtnAdicionaFoto;

    // The file "Adicionar Foto" takes: by default the file dialog with the
    // JPEG filters; tests put their own choice. Empty: nothing chosen.
    std::function<QString(QWidget *parent, const QString &filtros)> escolherArquivoFoto;
    static const QString &filtrosFoto();

    // ---- the old form's handlers, also for tests
    void edtCodigoProdutoExit();
    void edtCodigoExternoExit();
    void crrncedtMargemLucroExit();
    void crrncedtPrecoVistaExit();
    void btbtnAdicionaFotoClick();
    void imgFotoDblClick();
    // Ctrl+E: the physical stock shown or hidden.
    void alternarEstoqueFisico();

    // The picture chosen while the form is open (written on saving), and the one shown.
    bool fotoEscolhida() const { return m_fotoEscolhida; }
    const QImage &foto() const { return m_foto; }

protected:
    void aoAbrir() override;
    void aoCarregar() override;
    bool conferir() override;
    void aoGravar(ds::ClientDataSet &dataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qel::CurrencyEdit *quantidade(const QString &nome, const QString &coluna, const QString &rotulo,
                                  cadastro::Escrita escrita = cadastro::Escrita::Sempre);
    bool incluindo() const;
    // The action button adds or changes the product ("Incluir", "Alterar").
    bool salva() const;
    bool contabilEditavel() const;
    bool fisicoVisivel() const;
    void CarregaFoto(const ds::ClientDataSet &dataSet, const QString &coluna);
    void mostrarFoto(const QImage &foto);

    bool m_fotoEscolhida = false;
    QImage m_foto;
    QByteArray m_jpeg; // the chosen picture as it will be stored
};
