/*
 * Builds the product import window and drives its two steps, which meet in one text file in the
 * program's folder. BuscarProdutos attaches the database chosen in FilenameEdit1 and has its
 * products written to that file; AtualizaCadastroProdutos then takes the same file into this
 * shop's own database through Dados. The steps share no product data in memory, so the second
 * works on whatever the file holds at that moment. Both report into Memo1, and failures of reading
 * or file handling come up as error boxes.
 */
#include "exchange/untImportacaoProduto.h"

#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "exchange/ArquivoProduto.h"
#include "exchange/ImportacaoProdutoRules.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/WaitCursor.h"
#include "util/untBiblioteca.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmImportacaoProduto::TfrmImportacaoProduto(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmImportacaoProduto"));
    setWindowTitle(QStringLiteral("Importação de Produtos"));
    setEscapeAction(EscapeAction::Close);

    auto *rotuloBanco = new QLabel(QStringLiteral("Selecione o Banco de dados"), this);
    QFont negrito = rotuloBanco->font();
    negrito.setBold(true);
    rotuloBanco->setFont(negrito);
    FilenameEdit1 = new QLineEdit(this);
    FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
    rotuloBanco->setBuddy(FilenameEdit1);
    btnEscolherBanco = new QPushButton(QStringLiteral("..."), this);
    btnEscolherBanco->setObjectName(QStringLiteral("btnEscolherBanco"));
    auto *linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(FilenameEdit1, 1);
    linhaBanco->addWidget(btnEscolherBanco);

    btbtnIncluir = new qel::GlyphButton(QStringLiteral("Buscar Produtos"), QStringLiteral("document-open"), this);
    btbtnIncluir->setObjectName(QStringLiteral("btbtnIncluir"));
    BitBtn1 = new qel::GlyphButton(QStringLiteral("Atualizar Cadastro"), QStringLiteral("view-refresh"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *passos = new QHBoxLayout;
    passos->addWidget(btbtnIncluir);
    passos->addWidget(BitBtn1);
    passos->addStretch();

    auto *rotuloMemo = new QLabel(QStringLiteral("Processamento"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The memo is a log: the two steps write to it and the user can only read and copy.
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(520, 240);

    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotuloBanco);
    layout->addLayout(linhaBanco);
    layout->addLayout(passos);
    layout->addWidget(rotuloMemo);
    layout->addWidget(Memo1, 1);
    layout->addLayout(rodape);

    connect(btnEscolherBanco, &QPushButton::clicked, this, &TfrmImportacaoProduto::escolherBanco);
    connect(btbtnIncluir, &QPushButton::clicked, this, &TfrmImportacaoProduto::BuscarProdutos);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmImportacaoProduto::AtualizaCadastroProdutos);
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmImportacaoProduto::escolherBanco()
{
    // The dialog starts from the path already in the field, so choosing again opens near the
    // previous choice.
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o Banco de dados"),
                                                         FilenameEdit1->text(),
                                                         QStringLiteral("Banco de dados (*.FDB *.fdb);;"
                                                                        "Todos os arquivos (*)"));
    // A cancelled dialog returns an empty string; the path entered before then stays.
    if (!arquivo.isEmpty())
        FilenameEdit1->setText(arquivo);
}

void TfrmImportacaoProduto::BuscarProdutos()
{
    qel::WaitCursor cursor;
    QStringList memo;
    // The connection is a member, so it outlives this call. The path is trimmed because it may
    // have been typed or pasted by hand rather than chosen.
    const bool conectado = trocadados::conectarBancoExterno(m_conexaoExterna, PastaPrograma(), FilenameEdit1->text().trimmed(),
                                                            QString::fromLatin1(data::kDefaultDatabasePassword), &memo);
    // The connection's messages are shown before the result is checked, so they are in the log for
    // a failed attempt too.
    for (const QString &linha : std::as_const(memo))
        Memo1->appendPlainText(linha);
    // No error box here: the lines just added to the log are the report of a failed connection.
    if (!conectado)
        return;
    const trocadados::ResultadoBusca busca =
        trocadados::buscarProdutos(m_conexaoExterna, ArquivoPrograma(QLatin1String(trocadados::kArquivoProduto)));
    // With no products the method ends quietly; the log keeps the connection's messages and gets
    // no closing line.
    if (busca.estado == trocadados::ResultadoBusca::SemProdutos)
        return;
    if (busca.estado == trocadados::ResultadoBusca::Falhou) {
        qel::msg::error(busca.erro, this);
        return;
    }
    // Success replaces the connection's messages, so the closing line stands alone in the log.
    Memo1->clear();
    BitBtn1->setEnabled(true);
    Memo1->appendPlainText(QString::fromLatin1(trocadados::kMsgProcessoFinalizado));
}

void TfrmImportacaoProduto::AtualizaCadastroProdutos()
{
    trocadados::ResultadoAtualizacao resultado;
    {
        // The inner block ends the wait cursor before a message box can open, which is why the
        // result is declared outside it.
        qel::WaitCursor cursor;
        // The path is built from the same constant as in BuscarProdutos; the two must stay equal
        // or this step would not find what the first one wrote.
        resultado = trocadados::atualizarCadastro(*Dados, ArquivoPrograma(QLatin1String(trocadados::kArquivoProduto)),
                                                  QDate::currentDate());
    }
    // A problem with the file is shown on its own, and the result's log lines are then not added.
    if (!resultado.erroArquivo.isEmpty()) {
        qel::msg::error(resultado.erroArquivo, this);
        return;
    }
    // Joined with line breaks, the result's lines go in as one append, below what the log already
    // shows.
    Memo1->appendPlainText(resultado.memo.join(QLatin1Char('\n')));
}
