/* Rows the program expects in a new database. */

/* Payment form 1: stored counter quotes carry it. */
INSERT INTO FORMA_PAGAMENTO
  (COD_PAGAMENTO, DESCRICAO, VALIDAR_LIMITE, LANCA_CONTA, VALE_TROCA,
   DEFEITO, ATIVO)
VALUES
  (1, 'DINHEIRO', 'N', 'N', 'N', 'N', 'S');

/* Revenue account that receives finished cash sales, under a master
   account so that the instalment plan offers it too. */
INSERT INTO PLANO_CONTA
  (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA,
   TIPO_LANCAMENTO, CAIXA)
VALUES
  ('01.000', 'RECEITAS', NULL, 'R', 'R', 'N');

INSERT INTO PLANO_CONTA
  (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA,
   TIPO_LANCAMENTO, CAIXA)
VALUES
  ('01.001', 'VENDAS A VISTA', '01.000', 'R', 'R', 'S');

/* Walk-in customer used when a sale is closed without a customer. */
INSERT INTO CLIENTE
  (NOME_CLI, STATUS_CLI, LIMITE_CLI, SALDO_CLI, DTCADA_CLI)
VALUES
  ('CLIENTE BALCAO', 'S', 0, 0, CURRENT_DATE);
