#pragma once
// The products, users and customers the counter's tests sell and choose.

#include "../data/ShopSql.h"

#include "util/untBiblioteca.h"

namespace produtosvenda {

// Passwords of the two users: "111" (ADMIN, id 1) and "222" (MARIA, id 2).
inline void criar(fb::Connection &db)
{
    using shopsql::run;
    run(db, "DELETE FROM ITEM_VENDA");
    run(db, "DELETE FROM VENDA");
    run(db, "DELETE FROM PRODUTO");
    run(db, "DELETE FROM USUARIO");
    run(db, "UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL') MATCHING (COD_GRUPO)");
    run(db, "INSERT INTO USUARIO (ID_USUARIO, NOME, SENHA, ADMINISTRADOR, ACESSO) VALUES (1, 'ADMIN', ?, 'S', ?)",
        {Criptografar("C", "111"), QString(150, 'S')});
    run(db, "INSERT INTO USUARIO (ID_USUARIO, NOME, SENHA, ADMINISTRADOR, ACESSO) VALUES (2, 'MARIA', ?, 'N', ?)",
        {Criptografar("C", "222"), QString(150, 'S')});
    const char *produtos[] = {
        // code, description, short, reference, bar code, price, price 2, max %, stock, active
        "1|PARAFUSO SEXTAVADO ACO INOX 3/8 X 2 POLEGADAS|PARAF SEXT INOX|REF-1|7891000000012|50|60|10|3|S",
        "2|VIDRO TEMPERADO INCOLOR 8MM||REF-2|7891000000029|40|0|0|100|S",
        "3|TINTA ACRILICA SO A PRAZO||||0|30|0|10|S",
        "4|PRODUTO INATIVO|||7891000000043|10|10|0|10|N",
        "5|ETIQUETA DESCONTO 50% OFF||||5|0|0|10|S",
        "6|ETIQUETA DESCONTO 500 UNID||||6|0|0|10|S",
        "7|CHAVE DE FENDA||2||7|0|0|10|S",
        "8|CHAVE PHILIPS||||8|0|0|10|S",
        "9|ALICATE UNIVERSAL||||9|0|0|10|S",
        "10|ARRUELA_A LISA||||1|0|0|10|S",
        "11|ARRUELA B LISA||||1|0|0|10|S",
        "12|TORNEIRA D'AGUA||||12|0|0|10|S",
        "ABC|PECA SEM NUMERO||||3|0|0|10|S",
    };
    for (const char *linha : produtos) {
        const QStringList c = QString::fromUtf8(linha).split('|');
        Q_ASSERT(c.size() == 10);
        auto texto = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, DESCRICAO_RESUMIDA, REFERENCIA, CODIGO_EXTERNO, "
                "PRECO_VENDA, PRECO_VENDA1, DESCONTO_MAXIMO, ESTOQUE_FISICO, ESTOQUE_CONTABIL, ATIVO, COD_GRUPO, "
                "OBS_PRODUTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
            {c[0], c[1], texto(c[2]), texto(c[3]), texto(c[4]), c[5].toDouble(), c[6].toDouble(), c[7].toDouble(),
             c[8].toDouble(), c[8].toDouble(), c[9], QStringLiteral("obs ") + c[0]});
    }
}

} // namespace produtosvenda
