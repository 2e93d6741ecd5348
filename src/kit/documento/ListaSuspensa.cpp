/*
 * Reads one column of the database into a string list and offers it in an editable combo. The
 * drop-down and the completer share one model, so replacing its strings in definirItens updates
 * both at once.
 */
#include "kit/documento/ListaSuspensa.h"

#include "kit/documento/ConsultasEstoque.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

namespace documento {

QStringList lerLista(fb::Connection &conexao, Lista lista)
{
    // The order matters beyond display: the completer keeps the model's order in its popup.
    const QString sql = lista == Lista::NomesFornecedores
        ? QStringLiteral("select NOME_FOR from FORNECEDOR where NOME_FOR is not null order by NOME_FOR")
        : QStringLiteral("select DESCRICAO_PRODUTO from PRODUTO where DESCRICAO_PRODUTO is not null "
                         "order by DESCRICAO_PRODUTO");
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement consulta(transacao, sql);
    fb::ResultSet linhas = consulta.open(transacao);
    QStringList valores;
    while (linhas.next())
        valores.append(linhas.value(0).toString());
    transacao.commit();
    return valores;
}

ListaSuspensa::ListaSuspensa(QWidget *parent)
    : QComboBox(parent)
    , m_modelo(new QStringListModel(this))
    , m_completar(new QCompleter(m_modelo, this))
{
    // Must come first: the line edit that setCompleter and maiusculas need exists only in an
    // editable combo.
    setEditable(true);
    // Text typed and confirmed with Enter is not added to the entries.
    setInsertPolicy(QComboBox::NoInsert);
    setModel(m_modelo);
    // Measuring every entry for the width would read the whole list at the
    // first showing.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    // With uniform sizes the view measures one row instead of every entry when it lays out a long
    // list.
    if (auto *lista = qobject_cast<QListView *>(view()))
        lista->setUniformItemSizes(true);
    setMaxVisibleItems(15);

    // Opening as one types: the entries that begin with the text, whatever
    // the case, found in the list in memory.
    m_completar->setCaseSensitivity(Qt::CaseInsensitive);
    m_completar->setFilterMode(Qt::MatchStartsWith);
    m_completar->setCompletionMode(QCompleter::PopupCompletion);
    // The database's order need not match Qt's case-insensitive order, so the completer must not
    // assume a sorted model, or it could miss matches.
    m_completar->setModelSorting(QCompleter::UnsortedModel);
    m_completar->setMaxVisibleItems(15);
    setCompleter(m_completar);
    if (auto *popup = qobject_cast<QListView *>(m_completar->popup()))
        popup->setUniformItemSizes(true);
    maiusculas(lineEdit());
}

void ListaSuspensa::carregar(fb::Connection &conexao, Lista lista)
{
    definirItens(lerLista(conexao, lista));
}

void ListaSuspensa::definirItens(QStringList itens)
{
    m_modelo->setStringList(std::move(itens));
    // No entry stays chosen after a reload, whatever was selected before.
    setCurrentIndex(-1);
    setEditText(QString());
}

int ListaSuspensa::quantidade() const
{
    return m_modelo->rowCount();
}

} // namespace documento
