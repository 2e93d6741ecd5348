/*
 * Finds products and suppliers from typed text, and ties code edits to those look-ups. The
 * look-ups share one dataset, the ClienteApoio of TDados: each closes it, sets the SQL and one
 * parameter, opens it, takes the first row into a value of its own and closes it again, so no two
 * may be interleaved. An empty optional means that nothing matched or that the text could not
 * match. On the edit side, Enter, the end of editing and the search click all run through one
 * flag, so that an action cannot start while another of the same edit is running.
 */
#include "kit/documento/ConsultasEstoque.h"

#include "data/untDados.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/SearchEdit.h"
#include "util/untBiblioteca.h"

#include <QLineEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace documento {

namespace {

// The longest texts, in characters, that are still sent to the database: a description of 60 is
// queried, one of 61 gives nullopt without a query.
constexpr int kTamanhoReferencia = 50;
constexpr int kTamanhoDescricao = 60;
constexpr int kTamanhoNomeFornecedor = 60;

// Stops before the join because the callers join differently. G.DESCRICAO needs the alias, so a
// text appended here has to join GRUPO as G before its where; the final space keeps the two parts
// apart.
const QString kSelectProduto = QStringLiteral(
    "select P.ID_PRODUTO, P.REFERENCIA, P.DESCRICAO_PRODUTO, P.CODIGO_EXTERNO, P.PRECO_CUSTO, "
    "P.ESTOQUE_FISICO, P.ESTOQUE_CONTABIL, G.DESCRICAO from PRODUTO P ");

// Runs the query with its one parameter in the support chain; the first row.
std::optional<ProdutoConsultado> primeiroProduto(TDados &dados, const QString &sql, const QString &valor)
{
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    apoio.setSql(sql);
    apoio.setParam(QStringLiteral("VALOR"), valor);
    apoio.open();
    std::optional<ProdutoConsultado> produto;
    if (!apoio.isEmpty()) {
        using P = ProdutoConsultado;
        // Built on the first call and reused afterwards. DESCRICAO is the group's text and
        // DESCRICAO_PRODUTO the product's, so the two must not be swapped.
        static const auto mapa = ds::ColumnMap<P>()
            .loaded(QStringLiteral("ID_PRODUTO"), &P::codigo)
            .loaded(QStringLiteral("REFERENCIA"), &P::referencia)
            .loaded(QStringLiteral("DESCRICAO_PRODUTO"), &P::descricao)
            .loaded(QStringLiteral("DESCRICAO"), &P::grupo)
            .loaded(QStringLiteral("CODIGO_EXTERNO"), &P::codigoExterno)
            .loaded(QStringLiteral("PRECO_CUSTO"), &P::custo)
            .loaded(QStringLiteral("ESTOQUE_FISICO"), &P::estoqueFisico)
            .loaded(QStringLiteral("ESTOQUE_CONTABIL"), &P::estoqueContabil);
        produto = mapa.load(apoio);
    }
    apoio.close();
    return produto;
}

} // namespace

std::optional<int> numeroInteiro(const QString &texto)
{
    bool ok = false;
    // Read as 64 bits first, so that the range test can refuse what int cannot hold: 2147483648
    // parses but is one above the maximum and gives nullopt. Twenty nines, or an empty text,
    // already fail the parse.
    const qlonglong numero = AllTrim(texto).toLongLong(&ok);
    if (!ok || numero < std::numeric_limits<int>::min() || numero > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(numero);
}

std::optional<ProdutoConsultado> consultarProdutoComGrupo(TDados &dados, const QString &texto, bool tambemReferencia)
{
    const QString codigo = AllTrim(texto);
    if (codigo.isEmpty())
        return std::nullopt;
    // A text longer than the column cannot match it (and would not bind).
    const QString comGrupo = kSelectProduto + QStringLiteral("join GRUPO G on G.COD_GRUPO = P.COD_GRUPO ");
    // The code is tried before the reference, so a text that is one product's code and another's
    // reference finds the first. A text of 30 characters skips this query and can only match a
    // reference; one of 51 runs neither.
    if (codigo.size() <= kTamanhoCodigoProduto) {
        if (auto produto = primeiroProduto(dados, comGrupo + QStringLiteral("where P.ID_PRODUTO = :VALOR"), codigo))
            return produto;
    }
    if (tambemReferencia && codigo.size() <= kTamanhoReferencia)
        return primeiroProduto(dados, comGrupo + QStringLiteral("where P.REFERENCIA = :VALOR"), codigo);
    return std::nullopt;
}

std::optional<ProdutoConsultado> consultarProdutoPorDescricao(TDados &dados, const QString &descricao)
{
    // The text is used as given, not trimmed as in the code look-up, so surrounding blanks count
    // towards the limit and go to the query.
    if (descricao.isEmpty() || descricao.size() > kTamanhoDescricao)
        return std::nullopt;
    // The left join also finds a product that has no GRUPO row, which consultarProdutoComGrupo
    // leaves out.
    return primeiroProduto(dados,
                           kSelectProduto
                               + QStringLiteral("left join GRUPO G on G.COD_GRUPO = P.COD_GRUPO "
                                                "where P.DESCRICAO_PRODUTO = :VALOR"),
                           descricao);
}

std::optional<QString> consultarNomeFornecedor(TDados &dados, const QString &codigo)
{
    // The code is bound as an integer, so a text such as "ABC" ends here and the shared dataset is
    // not touched.
    const std::optional<int> numero = numeroInteiro(codigo);
    if (!numero)
        return std::nullopt;
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    apoio.setSql(QStringLiteral("select NOME_FOR from FORNECEDOR where CODIGO_FOR = :CODIGO"));
    apoio.setParam(QStringLiteral("CODIGO"), *numero);
    apoio.open();
    std::optional<QString> nome;
    // Whether a row came decides the result, not the name: a supplier with an empty name still
    // gives a filled optional.
    if (!apoio.isEmpty())
        nome = apoio.fieldByName(QStringLiteral("NOME_FOR")).asString();
    apoio.close();
    return nome;
}

std::optional<FornecedorConsultado> consultarFornecedorPorNome(TDados &dados, const QString &nome)
{
    if (nome.isEmpty() || nome.size() > kTamanhoNomeFornecedor)
        return std::nullopt;
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    // The order settles namesakes: of two suppliers with the same name and codes 7 and 12, the
    // result is 7.
    apoio.setSql(QStringLiteral("select CODIGO_FOR, NOME_FOR from FORNECEDOR where NOME_FOR = :NOME order by CODIGO_FOR"));
    apoio.setParam(QStringLiteral("NOME"), nome);
    apoio.open();
    std::optional<FornecedorConsultado> fornecedor;
    if (!apoio.isEmpty())
        fornecedor = FornecedorConsultado{apoio.fieldByName(QStringLiteral("CODIGO_FOR")).asInteger(),
                                          apoio.fieldByName(QStringLiteral("NOME_FOR")).asString()};
    apoio.close();
    return fornecedor;
}

QString pesquisar(QWidget *parent, const relatorios::PerfilPesquisa &perfil, const QString &camposGrade)
{
    QString codigo;
    const QList<int> &l = perfil.larguras;
    // The first callback sets the search form up, the second takes its RetornoCodigo while the
    // form still exists. The modal result is ignored, so the code alone tells whether something
    // was chosen. value(i) gives 0 for a width the profile does not list, so fewer than eight
    // widths are accepted.
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        parent,
        [&](TfrmPesquisaRapidaPadrao &f) {
            f.ConfigurarPesquisa(perfil.titulo, perfil.tabela, perfil.orderBy, perfil.where, perfil.campos,
                                 camposGrade.isEmpty() ? perfil.campos : camposGrade, perfil.titulos, perfil.numColunas, l.value(0), l.value(1), l.value(2),
                                 l.value(3), l.value(4), l.value(5), l.value(6), l.value(7));
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    return codigo;
}

relatorios::PerfilPesquisa perfilProdutos()
{
    return relatorios::perfilPesquisa(relatorios::Entidade::Produto);
}

relatorios::PerfilPesquisa perfilFornecedores()
{
    // The field list, the titles, the count 5 and the first five widths belong together by
    // position; a column added to one has to be added to the others. The remaining widths stay 0.
    return {QStringLiteral("Fornecedores"), QStringLiteral("FORNECEDOR"), QStringLiteral(" ORDER BY NOME_FOR "), {},
            QStringLiteral("CODIGO_FOR,NOME_FOR,FANTASIA_FOR, TELEFO_FOR,CONTATO_FOR"),
            QStringLiteral("Código,Nome do Fornecedor,Nome Fantasia,Telefone,Contato"), 5,
            {100, 400, 200, 100, 150, 0, 0, 0},
            {}};
}

QWidget *rotulado(const QString &rotulo, QWidget *campo, QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(rotulo, caixa));
    // Adding the control to the layout makes it a child of caixa, so the box owns it from here on
    // and hides or deletes it along with the caption.
    layout->addWidget(campo);
    return caixa;
}

QHBoxLayout *salvarEFechar(QWidget *form, QPushButton *&salvar, QPushButton *&fechar)
{
    salvar = nomeado(new qel::GlyphButton(QStringLiteral("Salvar"), QStringLiteral("document-save"), form),
                     "btbtnSalvar");
    fechar = nomeado(new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), form),
                     "btbtnFechar");
    // In a dialog, an auto-default button can be pressed by Enter typed in another control; these
    // forms use Enter in their edits.
    salvar->setAutoDefault(false);
    fechar->setAutoDefault(false);
    // The row has no parent yet; the caller takes it over by adding it to the form's layout.
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(salvar);
    linha->addWidget(fechar);
    return linha;
}

void maiusculas(QLineEdit *campo)
{
    // setText emits textChanged again; the nested call finds the text already in upper case and
    // returns, which ends the recursion.
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        // setText moves the cursor to the end, so its place is kept first: "abc" with the cursor
        // after "b" becomes "ABC" with the cursor still there. qMin keeps the place inside the new
        // text.
        const int cursor = campo->cursorPosition();
        campo->setText(maiusculo);
        campo->setCursorPosition(qMin(cursor, int(maiusculo.size())));
    });
}

namespace {

// Runs a code edit's look-up once: its message box or the focus it moves
// makes the edit emit editingFinished again, which must not run it twice.
class CampoCodigo : public QObject {
public:
    // The edit is the parent, so this object lives exactly as long as the edit it watches and
    // nobody else has to delete it.
    CampoCodigo(QLineEdit *campo, std::function<void()> consultar, std::function<void()> pesquisar)
        : QObject(campo)
        , m_campo(campo)
        , m_consultar(std::move(consultar))
        , m_pesquisar(std::move(pesquisar))
    {
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::editingFinished, this, [this] {
            // Leaving an empty edit does nothing here, so the user can tab past it without the
            // search opening.
            if (!AllTrim(m_campo->text()).isEmpty())
                executar(m_consultar);
        });
        // Only a SearchEdit has the button; with a plain QLineEdit the cast gives null and Enter
        // in the empty edit remains the way to the search.
        if (auto *busca = qobject_cast<qel::SearchEdit *>(campo))
            connect(busca, &qel::SearchEdit::searchClicked, this, qel::guarded([this] { executar(m_pesquisar); }));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_campo || event->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(event);
        // The Enter of the numeric keypad carries KeypadModifier, so that one is masked out. Enter
        // with Shift, Ctrl or Alt is left to the edit.
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Enter is taken here, so neither the edit nor the form moves the
        // focus after the look-up has placed it.
        executar(AllTrim(m_campo->text()).isEmpty() ? m_pesquisar : m_consultar);
        return true;
    }

private:
    void executar(const std::function<void()> &acao)
    {
        // One flag covers both actions, and a call that comes while it is set is dropped, not
        // queued.
        if (m_ativo)
            return;
        m_ativo = true;
        // Clears the flag on every way out, an exception included; left set, it would make the
        // edit ignore all later look-ups. It writes to the member, so the edit must still exist
        // when the action returns.
        struct Guarda {
            bool &ativo;
            ~Guarda() { ativo = false; }
        } guarda{m_ativo};
        qel::guarded([&acao] { acao(); })();
    }

    QLineEdit *m_campo;
    std::function<void()> m_consultar;
    std::function<void()> m_pesquisar;
    bool m_ativo = false;
};

} // namespace

void ligarCampoCodigo(QLineEdit *campo, std::function<void()> consultar, std::function<void()> pesquisar)
{
    maiusculas(campo);
    // Call this once for an edit: a second CampoCodigo would have a flag of its own and run the
    // look-up again when the edit is left.
    new CampoCodigo(campo, std::move(consultar), std::move(pesquisar));
}

} // namespace documento
