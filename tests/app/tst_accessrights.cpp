#include "app/AccessRights.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace app;
using namespace acesso;

namespace {

const QString kChave = QStringLiteral("CHAVE DE TESTE 123");

Usuario usuario(qint64 id, const QString &nome, const QString &senha, const QString &adm)
{
    Usuario u;
    u.ID_USUARIO = id;
    u.NOME = nome;
    u.SENHA = Criptografar(QStringLiteral("C"), senha, kChave);
    u.ADMINISTRADOR = adm;
    u.ACESSO = QStringLiteral("ACESSO-%1").arg(id);
    return u;
}

// "S" at the given positions, "N" elsewhere, 78 characters.
QString acessoCom(std::initializer_list<int> liberadas, QChar resto = QLatin1Char('N'))
{
    QString a(kTotalPosicoesAcesso, resto);
    for (int p : liberadas)
        a[p - 1] = QLatin1Char(resto == QLatin1Char('S') ? 'N' : 'S');
    return a;
}

// Every menu entry id with its counted flag.
QList<QPair<QString, bool>> todasEntradas()
{
    QList<QPair<QString, bool>> out;
    std::function<void(const std::vector<MenuEntry> &)> walk = [&](const std::vector<MenuEntry> &entries) {
        for (const MenuEntry &e : entries) {
            if (!e.id.isEmpty())
                out.append({e.id, e.isCounted()});
            walk(e.children);
        }
    };
    walk(mainMenu());
    return out;
}

const QStringList kBotoesComTag = {"tlbttnCliente", "tlbttnFornecedor", "tlbttnProduto", "tlbttnVenda",
                                   "tlbttnOrcamento", "tlbttnOrdemServico", "tlbttnEstoqueProduto",
                                   "tlbttnPedidoCompra", "tlbttnEstoqueMinimo"};
const QStringList kBotoesSemTag = {"tlbttnCalculadora", "tlbttnSair", "tlbttnAlteraUsuario"};

} // namespace

class TestAccessRights : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void tudoNegado();
    void tudoLiberado();
    void botaoSegueSuaPosicao_data();
    void botaoSegueSuaPosicao();
    void contasEPainel_data();
    void contasEPainel();
    void acessoCurtoNegaODepois();

    void normalizado_data();
    void normalizado();
    void novoUsuario();

    void editorLinhas();
    void editorIdaEVolta_data();
    void editorIdaEVolta();
    void editorMarcarAlternar();
    void alternar_data();
    void alternar();

    void login_data();
    void login();
    void senha_data();
    void senha();
    void sufixo();
    void senhaFixa_data();
    void senhaFixa();

    void gravarUsuario_data();
    void gravarUsuario();
    void excluirUsuario_data();
    void excluirUsuario();

private:
    QTemporaryDir m_pasta;
};

void TestAccessRights::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    DefinirPastaPrograma(m_pasta.path());
}

void TestAccessRights::tudoNegado()
{
    const EstadoJanelaPrincipal e = AplicarAcesso(AcessoNovoUsuario());
    for (const auto &[id, contada] : todasEntradas())
        QVERIFY2(e.entradaHabilitada(id) == !contada, qPrintable(id));
    QVERIFY(e.entradaHabilitada("ajuda.sobre"));
    QVERIFY(e.entradaHabilitada("ajuda.help"));
    QVERIFY(e.entradaHabilitada("cadastro.tabelasAuxiliares"));
    for (const QString &b : kBotoesComTag)
        QVERIFY2(!e.botaoHabilitado(b), qPrintable(b));
    for (const QString &b : kBotoesSemTag)
        QVERIFY2(e.botaoHabilitado(b), qPrintable(b));
    QVERIFY(!e.botaoHabilitado("tlbttnConta"));
    QVERIFY(!e.itensContas.value("mniContaReceber"));
    QVERIFY(!e.itensContas.value("mniContaPagar"));
    QVERIFY(!e.painelConsultaVisivel);
}

void TestAccessRights::tudoLiberado()
{
    const EstadoJanelaPrincipal e = AplicarAcesso(QString(kTotalPosicoesAcesso, QLatin1Char('S')));
    for (const auto &[id, contada] : todasEntradas())
        QVERIFY2(e.entradaHabilitada(id), qPrintable(id));
    for (const QString &b : kBotoesComTag + kBotoesSemTag + QStringList{"tlbttnConta"})
        QVERIFY2(e.botaoHabilitado(b), qPrintable(b));
    QVERIFY(e.painelConsultaVisivel);
}

void TestAccessRights::botaoSegueSuaPosicao_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("botao");
    QTest::newRow("clientes") << 1 << "tlbttnCliente";
    QTest::newRow("fornecedores") << 2 << "tlbttnFornecedor";
    QTest::newRow("produtos") << 3 << "tlbttnProduto";
    QTest::newRow("venda") << 15 << "tlbttnVenda";
    QTest::newRow("orcamento") << 16 << "tlbttnOrcamento";
    QTest::newRow("estoque de produto") << 19 << "tlbttnEstoqueProduto";
    QTest::newRow("pedido de compra") << 22 << "tlbttnPedidoCompra";
    QTest::newRow("ordem de servico") << 23 << "tlbttnOrdemServico";
    QTest::newRow("estoque minimo") << 24 << "tlbttnEstoqueMinimo";
}

void TestAccessRights::botaoSegueSuaPosicao()
{
    QFETCH(int, posicao);
    QFETCH(QString, botao);

    // Everything allowed except this one position: only its button goes off.
    const EstadoJanelaPrincipal negado = AplicarAcesso(acessoCom({posicao}, QLatin1Char('S')));
    for (const QString &b : kBotoesComTag + kBotoesSemTag + QStringList{"tlbttnConta"})
        QCOMPARE(negado.botaoHabilitado(b), b != botao);

    // Only this position allowed: only its button among the tagged ones is on.
    const EstadoJanelaPrincipal liberado = AplicarAcesso(acessoCom({posicao}));
    for (const QString &b : kBotoesComTag)
        QCOMPARE(liberado.botaoHabilitado(b), b == botao);
}

void TestAccessRights::contasEPainel_data()
{
    QTest::addColumn<QString>("acesso");
    QTest::addColumn<bool>("receber");
    QTest::addColumn<bool>("pagar");
    QTest::addColumn<bool>("contas");
    QTest::addColumn<bool>("painel");
    QTest::newRow("27 e 28") << acessoCom({27, 28}) << true << true << true << true;
    QTest::newRow("so 28") << acessoCom({28}) << false << true << true << false;
    QTest::newRow("so 27") << acessoCom({27}) << true << false << true << false;
    QTest::newRow("nenhuma") << acessoCom({}) << false << false << false << false;
    // The report entries of the same captions carry no tag.
    QTest::newRow("relatorios 50 e 51") << acessoCom({50, 51}) << false << false << false << false;
}

void TestAccessRights::contasEPainel()
{
    QFETCH(QString, acesso);
    QFETCH(bool, receber);
    QFETCH(bool, pagar);
    QFETCH(bool, contas);
    QFETCH(bool, painel);
    const EstadoJanelaPrincipal e = AplicarAcesso(acesso);
    QCOMPARE(e.itensContas.value("mniContaReceber"), receber);
    QCOMPARE(e.itensContas.value("mniContaPagar"), pagar);
    QCOMPARE(e.botaoHabilitado("tlbttnConta"), contas);
    QCOMPARE(e.painelConsultaVisivel, painel);
}

void TestAccessRights::acessoCurtoNegaODepois()
{
    const EstadoJanelaPrincipal e = AplicarAcesso(QStringLiteral("SSS"));
    QVERIFY(e.entradaHabilitada("cadastro.clientes"));
    QVERIFY(e.entradaHabilitada("cadastro.produtos"));
    QVERIFY(!e.entradaHabilitada("cadastro.servicoTerceiros"));
    QVERIFY(!e.entradaHabilitada("utilitarios.exportarRegistradora"));
    QVERIFY(e.botaoHabilitado("tlbttnProduto"));
    QVERIFY(!e.botaoHabilitado("tlbttnVenda"));
    QVERIFY(!AplicarAcesso(QString()).entradaHabilitada("cadastro.clientes"));
}

void TestAccessRights::normalizado_data()
{
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("esperado");
    const QString s78(78, QLatin1Char('S'));
    QTest::newRow("150 S viram 78") << QString(150, QLatin1Char('S')) << s78;
    QTest::newRow("vazio") << QString() << QString(78, QLatin1Char('N'));
    QTest::newRow("curto") << QStringLiteral("SNS") << QStringLiteral("SNS") + QString(75, QLatin1Char('N'));
    QTest::newRow("78 intacto") << acessoCom({1, 77, 78}) << acessoCom({1, 77, 78});
    QTest::newRow("outros caracteres ficam") << QStringLiteral("SXs") << QStringLiteral("SXs") + QString(75, QLatin1Char('N'));
}

void TestAccessRights::normalizado()
{
    QFETCH(QString, gravado);
    QFETCH(QString, esperado);
    QCOMPARE(AcessoNormalizado(gravado), esperado);
}

void TestAccessRights::novoUsuario()
{
    QCOMPARE(AcessoNovoUsuario(), QString(150, QLatin1Char('N')));
}

void TestAccessRights::editorLinhas()
{
    const EditorAcesso editor;
    const QList<LinhaAcesso> &linhas = editor.linhas();
    QCOMPARE(linhas.size(), 77);
    QCOMPARE(linhas.first().ID_MODULO, 1);
    QCOMPARE(linhas.first().DESCRICAO, QStringLiteral("Cadastro->Clientes"));
    QCOMPARE(linhas[75].ID_MODULO, 76);
    QCOMPARE(linhas[76].ID_MODULO, 78);
    QCOMPARE(linhas[76].DESCRICAO, QStringLiteral("Utilitários -> Exportar para Registradora"));
    for (const LinhaAcesso &l : linhas)
        QCOMPARE(l.ACESSO, QStringLiteral("N"));
}

void TestAccessRights::editorIdaEVolta_data()
{
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("gravar");
    const QString s150(150, QLatin1Char('S'));
    QTest::newRow("150 S") << s150 << QString(78, QLatin1Char('S'));
    QString comReservado = acessoCom({2, 77});
    QTest::newRow("77 preservada") << comReservado << comReservado;
    QString reservadoX = acessoCom({5});
    reservadoX[76] = QLatin1Char('X');
    QTest::newRow("77 qualquer caractere") << reservadoX << reservadoX;
    QTest::newRow("curta sem 77") << QStringLiteral("SNNS") << QStringLiteral("SNNS") + QString(74, QLatin1Char('N'));
    QTest::newRow("vazia") << QString() << QString(78, QLatin1Char('N'));
}

void TestAccessRights::editorIdaEVolta()
{
    QFETCH(QString, gravado);
    QFETCH(QString, gravar);
    EditorAcesso editor;
    editor.exibir(gravado);
    QCOMPARE(editor.acessoParaGravar(), gravar);
}

void TestAccessRights::editorMarcarAlternar()
{
    EditorAcesso editor;
    QString gravado = acessoCom({});
    gravado[76] = QLatin1Char('S');
    editor.exibir(gravado);

    editor.marcarTodos();
    QString esperado(78, QLatin1Char('S'));
    QCOMPARE(editor.acessoParaGravar(), esperado);

    editor.alternar(0);   // position 1
    editor.alternar(76);  // the last row: position 78
    esperado[0] = QLatin1Char('N');
    esperado[77] = QLatin1Char('N');
    QCOMPARE(editor.acessoParaGravar(), esperado);

    editor.desmarcarTodos();
    QString nenhum(78, QLatin1Char('N'));
    nenhum[76] = QLatin1Char('S'); // the reserved position is never touched by the rows
    QCOMPARE(editor.acessoParaGravar(), nenhum);
}

void TestAccessRights::alternar_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("S") << "S" << "N";
    QTest::newRow("N") << "N" << "S";
    QTest::newRow("vazio") << "" << "S";
    QTest::newRow("minusculo") << "s" << "S";
    QTest::newRow("outro") << "X" << "S";
}

void TestAccessRights::alternar()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QCOMPARE(AlternarAcesso(antes), depois);
}

void TestAccessRights::login_data()
{
    QTest::addColumn<QList<Usuario>>("usuarios");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<qint64>("id"); // 0: refused

    const QList<Usuario> tabela = {
        usuario(1, "ADMIN", "ABC", "S"),
        usuario(2, "MARIA", "123", "N"),
        usuario(3, "JOAO", "111", "N"),
        usuario(4, "JOAO", "222", "N"),
    };
    QTest::newRow("nome e senha certos") << tabela << "MARIA" << "123" << qint64(2);
    QTest::newRow("senha de outro usuario") << tabela << "MARIA" << "ABC" << qint64(0);
    QTest::newRow("nome errado") << tabela << "PEDRO" << "123" << qint64(0);
    QTest::newRow("senha errada") << tabela << "MARIA" << "124" << qint64(0);
    QTest::newRow("maiusculas exatas") << tabela << "ADMIN" << "abc" << qint64(0);
    QTest::newRow("mesmo nome primeira senha") << tabela << "JOAO" << "111" << qint64(3);
    QTest::newRow("mesmo nome segunda senha") << tabela << "JOAO" << "222" << qint64(4);
    QTest::newRow("menos de 3") << QList<Usuario>{usuario(5, "ANA", "12", "N")} << "ANA" << "12" << qint64(0);
    QTest::newRow("tabela vazia") << QList<Usuario>{} << "ADMIN" << "ABC" << qint64(0);
    QTest::newRow("primeira linha vence")
        << QList<Usuario>{usuario(7, "ANA", "777", "N"), usuario(8, "ANA", "777", "S")} << "ANA" << "777" << qint64(7);
}

void TestAccessRights::login()
{
    QFETCH(QList<Usuario>, usuarios);
    QFETCH(QString, nome);
    QFETCH(QString, senha);
    QFETCH(qint64, id);

    const ResultadoLogin r = ConferirLogin(usuarios, nome, senha, kChave);
    if (id == 0) {
        QVERIFY(!r.identidade);
        QCOMPARE(r.mensagem, QStringLiteral("Senha ou nome de usuário incorreto"));
        return;
    }
    QVERIFY(r.identidade);
    QVERIFY(r.mensagem.isEmpty());
    const Usuario *u = nullptr;
    for (const Usuario &x : usuarios)
        if (x.ID_USUARIO == id)
            u = &x;
    QCOMPARE(r.identidade->IdUsuario, id);
    QCOMPARE(r.identidade->NomeUsuario, u->NOME);
    QCOMPARE(r.identidade->AcessoUsuario, u->ACESSO);
    QCOMPARE(r.identidade->UsuarioAdministrador, u->ADMINISTRADOR == QLatin1String("S"));
    QVERIFY(r.identidade->UsuarioLogado);
}

void TestAccessRights::senha_data()
{
    QTest::addColumn<QList<Usuario>>("usuarios");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("somenteAdministrador");
    QTest::addColumn<QString>("liberado");
    QTest::addColumn<QString>("mensagem");

    const QString incorreta = QStringLiteral("Senha incorreta, digite novamente.");
    const QString soAdm = QStringLiteral("Acesso permitido apenas para admistradores.");
    const QList<Usuario> tabela = {
        usuario(1, "ADMIN", "ABC", "S"),
        usuario(2, "JOAO", "111", "N"),
        usuario(3, "JOAO", "222", "N"),
        usuario(4, "GERENTE", "999", "S"),
    };
    QTest::newRow("qualquer usuario") << tabela << "222" << false << "3" << "";
    QTest::newRow("mesmo nome outra senha") << tabela << "111" << false << "2" << "";
    QTest::newRow("administrador") << tabela << "999" << true << "4" << "";
    QTest::newRow("nao administrador recusado") << tabela << "111" << true << "" << soAdm;
    QTest::newRow("senha desconhecida") << tabela << "555" << false << "" << incorreta;
    QTest::newRow("menos de 3") << tabela << "AB" << false << "" << incorreta;
    QTest::newRow("vazia") << tabela << "" << false << "" << incorreta;
    QTest::newRow("tabela vazia") << QList<Usuario>{} << "ABC" << false << "" << incorreta;
    QTest::newRow("primeira linha vence")
        << QList<Usuario>{usuario(7, "ANA", "777", "N"), usuario(8, "BIA", "777", "S")} << "777" << true << "" << soAdm;
}

void TestAccessRights::senha()
{
    QFETCH(QList<Usuario>, usuarios);
    QFETCH(QString, senha);
    QFETCH(bool, somenteAdministrador);
    QFETCH(QString, liberado);
    QFETCH(QString, mensagem);
    const ResultadoSenha r = ConferirSenha(usuarios, senha, somenteAdministrador, kChave);
    QCOMPARE(r.IdUsuarioLiberado, liberado);
    QCOMPARE(r.mensagem, mensagem);
}

void TestAccessRights::sufixo()
{
    QCOMPARE(SufixoOperacao(QStringLiteral("Zerar Estoque")), QStringLiteral("   ->   ZERAR ESTOQUE"));
    QCOMPARE(QString::fromUtf8(kCaptionAcessoSenha) + SufixoOperacao(QStringLiteral("zerar estoque")),
             QStringLiteral("Acesso de Usuário   ->   ZERAR ESTOQUE"));
}

void TestAccessRights::senhaFixa_data()
{
    QTest::addColumn<QString>("fixa");     // [VENDA] fixa_senha; null: key absent
    QTest::addColumn<QString>("guardada"); // password kept by GravarSenhaFixa; null: none
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sem chave") << QString() << QString() << "";
    QTest::newRow("N") << "N" << "456" << "";
    QTest::newRow("minusculo") << "s" << "456" << "";
    QTest::newRow("S sem senha guardada") << "S" << QString() << "000";
    QTest::newRow("S com senha guardada") << "S" << "456" << "456";
}

void TestAccessRights::senhaFixa()
{
    QFETCH(QString, fixa);
    QFETCH(QString, guardada);
    QFETCH(QString, esperado);
    const QString config = QDir(m_pasta.path()).filePath(QStringLiteral("Config.ini"));
    QFile::remove(config);
    QVERIFY(GravarIni(config, "IMAGENS", "splash", "x.jpg"));
    if (!fixa.isNull())
        QVERIFY(GravarIni(config, "VENDA", "fixa_senha", fixa));
    if (!guardada.isNull()) {
        QVERIFY(GravarSenhaFixa(config, guardada));
        QVERIFY(LerIni(config, "VENDA", "senha_fixa") != guardada); // never kept in the clear
    }
    QCOMPARE(SenhaFixaPreenchida(config), esperado);
}

void TestAccessRights::gravarUsuario_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("administrador");
    QTest::addColumn<qint64>("editado"); // 0: new user
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("foco");

    const QString campos = QStringLiteral("Existe campos que não foram preenchidos corretamente.");
    const QString repetida = QStringLiteral("Senha incorreta, informe novamente.");
    const int nome = int(CampoUsuario::Nome);
    const int senha = int(CampoUsuario::Senha);
    const int adm = int(CampoUsuario::Administrador);
    const int nenhum = int(CampoUsuario::Nenhum);

    QTest::newRow("novo correto") << "PEDRO" << "VENDEDOR" << "321" << false << qint64(0) << "" << nenhum;
    QTest::newRow("nome vazio") << "" << "VENDEDOR" << "321" << false << qint64(0) << campos << nome;
    QTest::newRow("nome em branco") << "   " << "VENDEDOR" << "321" << false << qint64(0) << campos << nome;
    QTest::newRow("funcao vazia") << "PEDRO" << "" << "321" << false << qint64(0) << campos << nome;
    QTest::newRow("senha curta") << "PEDRO" << "VENDEDOR" << "32" << false << qint64(0) << campos << nome;
    QTest::newRow("novo com senha de outro") << "PEDRO" << "VENDEDOR" << "123" << false << qint64(0) << repetida << senha;
    QTest::newRow("editado mantem a senha") << "MARIA" << "CAIXA" << "123" << false << qint64(2) << "" << nenhum;
    QTest::newRow("editado com senha de outro") << "MARIA" << "CAIXA" << "ABC" << false << qint64(2) << repetida << senha;
    QTest::newRow("unico administrador perde a marca")
        << "ADMIN" << "GERENTE" << "ABC" << false << qint64(1) << QString::fromUtf8(kMsgRetirarUltimoAdministrador) << adm;
    QTest::newRow("unico administrador mantem a marca")
        << "ADMIN" << "GERENTE" << "ABC" << true << qint64(1) << "" << nenhum;
    QTest::newRow("outro vira administrador") << "MARIA" << "CAIXA" << "123" << true << qint64(2) << "" << nenhum;
}

void TestAccessRights::gravarUsuario()
{
    QFETCH(QString, nome);
    QFETCH(QString, funcao);
    QFETCH(QString, senha);
    QFETCH(bool, administrador);
    QFETCH(qint64, editado);
    QFETCH(QString, mensagem);
    QFETCH(int, foco);

    const QList<Usuario> usuarios = {usuario(1, "ADMIN", "ABC", "S"), usuario(2, "MARIA", "123", "N")};
    const ResultadoValidacao r = ValidarGravacaoUsuario(
        usuarios, {nome, funcao, senha, administrador},
        editado ? std::optional<qint64>(editado) : std::nullopt, kChave);
    QCOMPARE(r.mensagem, mensagem);
    QCOMPARE(int(r.foco), foco);
    QCOMPARE(r.ok(), mensagem.isEmpty());
}

void TestAccessRights::excluirUsuario_data()
{
    QTest::addColumn<QList<Usuario>>("usuarios");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("permitido");
    const QList<Usuario> umAdm = {usuario(1, "ADMIN", "ABC", "S"), usuario(2, "MARIA", "123", "N")};
    const QList<Usuario> doisAdm = umAdm + QList<Usuario>{usuario(3, "GERENTE", "999", "S")};
    QTest::newRow("unico administrador") << umAdm << qint64(1) << false;
    QTest::newRow("usuario comum") << umAdm << qint64(2) << true;
    QTest::newRow("um de dois administradores") << doisAdm << qint64(1) << true;
}

void TestAccessRights::excluirUsuario()
{
    QFETCH(QList<Usuario>, usuarios);
    QFETCH(qint64, id);
    QFETCH(bool, permitido);
    const ResultadoValidacao r = ValidarExclusaoUsuario(usuarios, id);
    QCOMPARE(r.ok(), permitido);
    if (!permitido)
        QCOMPARE(r.mensagem, QString::fromUtf8(kMsgExcluirUltimoAdministrador));
}

QTEST_GUILESS_MAIN(TestAccessRights)
#include "tst_accessrights.moc"
