#include "VendaTeste.h"

#include "support/ShopSql.h"

#include <QTest>

using shopsql::insertReturning;
using shopsql::run;

namespace vendateste {

void configurar(const Configuracao::Valores &valores)
{
    QString erro;
    const bool ok = Configuracao::gravar(valores, &erro);
    QVERIFY2(ok, qPrintable(erro));
}

void empresa(fb::Connection &db)
{
    run(db, "DELETE FROM DADOSEMPRESA");
    run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, TELEFONE1, TELEFONE2, "
            "CNPJ, INSC_EST, REGISTRO_IMA, MENS_VENDA, MENS_COMPROVANTE, LOCAL_ENT_COMPROVANTE, MODELO_FORM_VENDA, "
            "COPIA_VENDA) VALUES ('BOA TERRA', 'CASA AGRÍCOLA BOA TERRA LTDA', 'RUA DAS FLORES, 123', 'CENTRO', "
            "'UBERLÂNDIA', 'MG', '38400-000', '(34)3210-0000', '(34)3210-0001', '12.345.678/0001-90', '123.456.789', "
            "'IMA-4455', 'OBRIGADO PELA PREFERÊNCIA. VOLTE SEMPRE!', 'DEVOLVA AS EMBALAGENS VAZIAS EM ATÉ UM ANO', "
            "'POSTO DE RECEBIMENTO DE EMBALAGENS - AV. RONDON PACHECO, 4000', '0', 1)");
}

int usuario(fb::Connection &db, const QString &nome)
{
    return insertReturning(db, "INSERT INTO USUARIO (NOME, ADMINISTRADOR) VALUES (?, 'N') RETURNING ID_USUARIO", {nome})
        .toInt();
}

int cliente(fb::Connection &db, const QString &nome, const QString &endereco, const QString &bairro,
            const QString &cidade, const QString &estado, const QString &cep)
{
    return insertReturning(db,
                           "INSERT INTO CLIENTE (NOME_CLI, ENDERE_CLI, BAIRRO_CLI, CIDADE_CLI, ESTADO_CLI, CEP_CLI, "
                           "CGCCPF_CLI, INSCRI_CLI, TELEFO_CLI, UTILIZAR_ENT, STATUS_CLI) "
                           "VALUES (?, ?, ?, ?, ?, ?, '123.456.789-09', 'MG-12.345.678', '(34)9999-1234', 'N', 'S') "
                           "RETURNING CODIGO_CLI",
                           {nome, endereco.isEmpty() ? QVariant() : QVariant(endereco),
                            bairro.isEmpty() ? QVariant() : QVariant(bairro),
                            cidade.isEmpty() ? QVariant() : QVariant(cidade),
                            estado.isEmpty() ? QVariant() : QVariant(estado), cep.isEmpty() ? QVariant() : QVariant(cep)})
        .toInt();
}

int clienteBalcao(fb::Connection &db)
{
    return shopsql::scalar(db, "SELECT FIRST 1 CODIGO_CLI FROM CLIENTE WHERE NOME_CLI = 'CLIENTE BALCAO'").toInt();
}

int formaPagamento(fb::Connection &db, const QString &descricao)
{
    return insertReturning(db, "INSERT INTO FORMA_PAGAMENTO (DESCRICAO, ATIVO) VALUES (?, 'S') RETURNING COD_PAGAMENTO",
                           {descricao})
        .toInt();
}

void produto(fb::Connection &db, const QString &codigo, const QString &descricao, bool comprovante,
             const QString &embalagem, const QString &lavavel)
{
    run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, COD_GRUPO, PRECO_VENDA, GERA_COMPROVANTE, "
            "EMBALAGEM, LAVAVEL) VALUES (?, ?, ?, 1, 1, ?, ?, ?)",
        {codigo, descricao, QStringLiteral("REF-") + codigo, comprovante ? QStringLiteral("S") : QStringLiteral("N"),
         embalagem.isEmpty() ? QVariant() : QVariant(embalagem), lavavel.isEmpty() ? QVariant() : QVariant(lavavel)});
}

int venda(fb::Connection &db, const Venda &v)
{
    return insertReturning(db,
                           "INSERT INTO VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, COD_PAGAMENTO2, DATA, "
                           "HORA, DESCONTO, FRETE, TOTAL_VENDA, STATUS, NOTA, OBS_VENDA, TIPO_VENDA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N') RETURNING ID_CONTROLE",
                           {v.numero > 0 ? QVariant(v.numero) : QVariant(), v.cliente, v.usuario, v.pagamento1,
                            v.pagamento2, v.data, v.hora, v.desconto, v.frete, v.total, v.status,
                            v.nota.isEmpty() ? QVariant() : QVariant(v.nota), v.obs.isEmpty() ? QVariant() : QVariant(v.obs)})
        .toInt();
}

void item(fb::Connection &db, int venda, const QString &produto, const QString &descricao, double quantidade,
          double unitario, double desconto, int usuario)
{
    run(db, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
            "DESCONTO_UNITARIO, TOTAL_UNITARIO, TIPO, ID_USUARIO, ORCAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, 'N')",
        {venda, produto, descricao, quantidade, unitario, desconto, quantidade * (unitario - desconto),
         usuario > 0 ? QVariant(usuario) : QVariant()});
}

void receber(fb::Connection &db, int venda, int cliente, const QDate &vencimento, double valor, const QString &status)
{
    run(db, "INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DOCUMENTO, DATA_LANCAMENTO, DATA_VENCIMENTO, VALOR, "
            "VALOR_RESTANTE, STATUS, NUMERO_PEDIDO) VALUES (?, 'VENDA', ?, ?, ?, ?, ?, ?, ?)",
        {cliente, QStringLiteral("%1-%2").arg(venda).arg(vencimento.month()), QDate(2024, 3, 15), vencimento, valor,
         valor, status, venda});
}

Exemplo vendaExemplo(fb::Connection &db)
{
    Exemplo e;
    produto(db, QStringLiteral("0001"), QStringLiteral("ADUBO NPK 10-10-10 50KG"));
    produto(db, QStringLiteral("0002"), QStringLiteral("CAIXA D'AGUA 500L"));
    produto(db, QStringLiteral("0003"), QStringLiteral("LUVA NITRÍLICA"));
    e.usuario = usuario(db, QStringLiteral("MARIA"));
    const int caixa = usuario(db, QStringLiteral("PEDRO"));
    const int crediario = formaPagamento(db, QStringLiteral("CREDIÁRIO PRÓPRIO"));
    e.balcao = clienteBalcao(db);
    Venda v;
    v.cliente = e.balcao;
    v.usuario = e.usuario;
    v.pagamento1 = 1; // DINHEIRO
    v.pagamento2 = crediario;
    v.desconto = 5;
    v.frete = 10;
    v.total = 200;
    v.nota = QStringLiteral("JOÃO DO BALCÃO");
    v.obs = QStringLiteral("ENTREGAR NA FAZENDA");
    e.venda = venda(db, v);
    item(db, e.venda, QStringLiteral("0001"), QStringLiteral("ADUBO NPK 10-10-10 50KG"), 2, 80, 0, caixa);
    item(db, e.venda, QStringLiteral("0003"), QStringLiteral("LUVA NITRÍLICA"), 2.5, 2, 0, caixa);
    item(db, e.venda, QStringLiteral("0002"), QStringLiteral("CAIXA D'AGUA 500L"), 1, 32, 2, caixa);
    receber(db, e.venda, e.balcao, QDate(2024, 5, 15), 50);
    receber(db, e.venda, e.balcao, QDate(2024, 4, 15), 50);
    receber(db, e.venda, e.balcao, QDate(2024, 6, 15), 50);
    return e;
}

} // namespace vendateste
