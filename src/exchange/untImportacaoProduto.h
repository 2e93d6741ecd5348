#pragma once
// TfrmImportacaoProduto: "Importação de Produtos". Fetches another shop
// database's products into PRODUTO.TXT ("Buscar Produtos") and takes that
// file into this shop's PRODUTO ("Atualizar Cadastro"); a log of both.

#include "platform/firebird/Connection.h"
#include "platform/widgets/QelForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmImportacaoProduto : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmImportacaoProduto(QWidget *parent = nullptr);

    void BuscarProdutos();
    void AtualizaCadastroProdutos();

    QLineEdit *FilenameEdit1;
    QPushButton *btnEscolherBanco;
    QPushButton *btbtnIncluir;
    QPushButton *BitBtn1;
    QPlainTextEdit *Memo1;
    QPushButton *btbtnFechar;

private:
    void escolherBanco();

    fb::Connection m_conexaoExterna; // stays attached while the form lives
};
