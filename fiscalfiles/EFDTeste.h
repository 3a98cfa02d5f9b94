/*
 * Fills a MySQL test database with a known company and month against which EFD output can be
 * compared. Set-up runs in layers: the products fixture comes first, BancoEFD empties tables,
 * installs the progress recorder and fills the global Empresa, and MesJaneiro adds a month through
 * the insert helpers. Tear-down runs the other way. Empresa, the installed dialogs and the
 * session's variables outlive a test object, so an override has to call its base.
 */
#pragma once
// The EFD tests' database: the products fixture's schema, emptied of the
// fuel tables, natures and settings the EFD reads, a company record of
// São Paulo, and a recorder of the progress dialog (no pauses).

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "testsupport/ProdutosTeste.h"

#include <QtCore/QTemporaryDir>

#include <memory>

namespace efdteste {

// The lines joined by line feeds, for comparisons.
inline std::string TextoEFD(const QStringList& l) { return l.join('\n').toStdString(); }
// The lines that begin with "|" + prefixo.
inline QStringList ComPrefixo(const QStringList& l, const char* prefixo) {
  // Keeps the order of the lines. The prefix may be part of a record's name: "C1" takes "|C100|"
  // and "|C190|", while "C100|" takes that record alone.
  QStringList r;
  for (const QString& x : l)
    if (x.startsWith(QLatin1Char('|') + QLatin1String(prefixo))) r << x;
  return r;
}

// Records every call of the progress dialog as text; answers the rest quietly.
class TGravadorProgresso : public IDialogos {
 public:
  // Keeps only a reference, so the list must outlive the recorder.
  explicit TGravadorProgresso(QStringList& registro) : fRegistro(registro) {}
  int MessageBox(const QString&, const QString&, unsigned) override { return IDCANCEL; }
  int MensagemTempo(const QString&, const QString&, unsigned, TTipoMensagem, bool) override { return 0; }
  bool CaixaSenha(const QString&, const QString&, QString&) override { return false; }
  void MostrarStatus(const QString&, const QString&) override {}
  void FecharStatus() override {}
  void MostrarProgresso(const QString& t, const QString& s, const QString& i, int m) override {
    // The first arg call fills %1 to %3 in one pass and leaves %4 for the number: two empty texts,
    // "Registro C100" and 0 give "Mostrar ||Registro C100|0".
    fRegistro << QStringLiteral("Mostrar %1|%2|%3|%4").arg(t, s, i).arg(m);
  }
  void AvancarProgresso(int espera) override { fRegistro << QStringLiteral("Avancar %1").arg(espera); }
  void FecharProgresso() override { fRegistro << QStringLiteral("Fechar"); }

 private:
  QStringList& fRegistro;
};

// What the period's files ask of the company besides who it is: its EFD
// profile and activity, the ICMS due day and its accountant.
inline void PerfilEContador(TEmpresa& e) {
  e.Perfil = QStringLiteral("A");
  e.TpAtividade = QStringLiteral("1");
  e.DiaPagamentoICMS = 10;
  e.Contador.Nome = QStringLiteral("Maria Contábil");
  e.Contador.CPF = QStringLiteral("52998224725");
  e.Contador.CRC = QStringLiteral("SP-123456/O");
  e.Contador.CEP = QStringLiteral("01310100");
  e.Contador.Logradouro = QStringLiteral("Rua Augusta");
  e.Contador.Numero = QStringLiteral("50");
  e.Contador.Bairro = QStringLiteral("Consolação");
  e.Contador.Tel = QStringLiteral("3222-1111");
  e.Contador.EMail = QStringLiteral("maria@contabil.com.br");
  e.Contador.CodCidade = QStringLiteral("3550308");
}

class BancoEFD : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal assertion in the base SetUp only returns from that function; without this test the
    // statements below would run on a fixture that is not ready.
    if (HasFatalFailure()) return;
    anterior_ = SetDialogos(std::make_unique<TGravadorProgresso>(progresso_));
    Exec("SET @exec_trigger = 1");
    // MySQL refuses TRUNCATE on a table that another table's foreign key points to, even an empty
    // one. With the checks off the order of the names does not matter.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"descontinuidade_encerrante", "bombas_lacres", "bicos", "bombas", "tanque_leitura",
                          "tanques", "nat_op", "cfops", "contas", "totalizadores", "reducoes", "ecf", "aliquotas"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // Both values of estoque are present: SQLEstoqueNaData counts lines of 1102 and 5102, which
    // have 0, and passes over those of 5949 and 1603.
    Exec("INSERT INTO cfops (codCfop, descricao, estoque) VALUES ('1102', 'COMPRA', 0), ('5102', 'VENDA', 0), "
         "('5949', 'OUTRA SAIDA', 1), ('1603', 'RESSARCIMENTO ST', 1)");
    // The rows of the tests go in without the stock triggers (session-wide).
    Empresa = TEmpresa();
    // Empresa is global, so it starts from a fresh object; otherwise a field set by an earlier
    // test would remain.
    Empresa.RazaoSocial = QStringLiteral("Conveniência São João Ltda.");
    Empresa.NomeFantasia = QStringLiteral("Posto São João");
    Empresa.CNPJ = QStringLiteral("12.345.678/0001-90");
    Empresa.CPF = QStringLiteral("11144477735");
    Empresa.UF = QStringLiteral("SP");
    Empresa.IE = QStringLiteral("110042490114");
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.CEP = QStringLiteral("01001000");
    Empresa.Logradouro = QStringLiteral("Av. Paulista, 1000");
    Empresa.Numero = QStringLiteral("1000");
    Empresa.Bairro = QStringLiteral("Bela Vista");
    Empresa.Tel = QStringLiteral("(11) 3333-4444");
    Empresa.Email = QStringLiteral("posto@exemplo.com.br");
    PerfilEContador(Empresa);
  }
  void TearDown() override {
    // The recorder writes into progresso_, so it has to be out of use before the fixture is
    // destroyed.
    SetDialogos(std::move(anterior_));
    Empresa = TEmpresa();
    BancoProdutos::TearDown();
  }

  // A product of group 1 (goods).
  void Produto(int id, const char* nome, const char* un, const char* valCompra = "0", const char* manufatura = "T") {
    Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valCompra, tpManufatura, ncm, "
                        "pICMS, cest, codBarras, exIPI, status) VALUES (%1, 1, '%2', '%3', %4, '%5', '27101259', "
                        "18, '0600100', '', '', 'A')")
             .arg(id)
             .arg(QString::fromUtf8(nome), QString::fromUtf8(un), QString::fromUtf8(valCompra),
                  QString::fromUtf8(manufatura)));
  }
  // A movement: id, stMov, tpNota, modoMov, date, own document.
  void Movimento(int id, const char* st, const char* tp, const char* modo, const char* data, const char* proprio = "S",
                 const char* extras = "") {
    // The columns idPessoa and cpfCnpj are named only when extras is not empty. It must then begin
    // with a comma and give both values, as in ", 7, '11.222.333/0001-81'", since it is appended
    // right after 'SP'. One date fills both date columns.
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                        "docProprio, uf%6) VALUES (%1, '%2', '%3', '%4', '%5', '%5', '%7', 'SP'%8)")
             .arg(id)
             .arg(QString::fromUtf8(st), QString::fromUtf8(tp), QString::fromUtf8(modo), QString::fromUtf8(data),
                  QString::fromUtf8(*extras ? ", idPessoa, cpfCnpj" : ""), QString::fromUtf8(proprio),
                  QString::fromUtf8(extras)));
  }
  // An item: movement, item line id, product, quantity, CFOP, ICMS base and value.
  void Item(int mov, int linha, int produto, const char* qtde, const char* cfop, const char* bc = "0",
            const char* icms = "0", const char* cancelado = "N") {
    // An empty CFOP is stored as NULL, so the LEFT JOIN in SQLEstoqueNaData finds no CFOP and the
    // line still counts in the stock. idItem is fixed at 1; ItemCom can set another.
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, qtde, "
                        "codCfop, bcICMS, vICMS, cancelado) VALUES (%1, %2, 1, 1, %3, %4, %5, %6, %7, '%8')")
             .arg(linha)
             .arg(mov)
             .arg(produto)
             .arg(QString::fromUtf8(qtde),
                  *cfop ? QStringLiteral("'") + QString::fromUtf8(cfop) + QStringLiteral("'") : QStringLiteral("NULL"),
                  QString::fromUtf8(bc), QString::fromUtf8(icms), QString::fromUtf8(cancelado)));
  }

  // An item with the columns given as "col = value, ..." (the rest by default).
  void ItemCom(int mov, int linha, int produto, const char* colunas) {
    // A default is added only when the text does not mention its column. It is joined with a
    // comma, so colunas must name at least one column.
    QString mais = QString::fromUtf8(colunas);
    if (!mais.contains(QLatin1String("idItem"))) mais += QStringLiteral(", idItem = 1");
    if (!mais.contains(QLatin1String("cancelado"))) mais += QStringLiteral(", cancelado = 'N'");
    Exec(QStringLiteral("INSERT INTO itens SET idMovimentacaoItem = %1, idMovimentacao = %2, idEstoque = 1, "
                        "idProduto = %3, %4")
             .arg(linha)
             .arg(mov)
             .arg(produto)
             .arg(mais));
  }
  // A document's series, number and access key.
  void Numerar(int mov, const char* serie, int numero, const char* chave) {
    // Movimento must come first: an UPDATE that matches no row raises no error.
    Exec(QStringLiteral("UPDATE movimentacao SET serie = '%1', numNF = %2, chaveNFe = '%3' WHERE idMovimentacao = %4")
             .arg(QString::fromUtf8(serie))
             .arg(numero)
             .arg(QString::fromUtf8(chave))
             .arg(mov));
  }

  QStringList progresso_;

 private:
  // Held from SetUp until TearDown moves it back into place.
  std::unique_ptr<IDialogos> anterior_;
};

// January 2019 of a filling station: an NF-e bought in (fuel into tank 1),
// an NF-e sold, a production note, stock from December, two tanks of one
// fuel with their readings, a pump with a seal and two nozzles, sales and a
// calibration at the pumps.
class MesJaneiro : public BancoEFD {
 protected:
  void SetUp() override {
    BancoEFD::SetUp();
    if (HasFatalFailure()) return;
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (7, 'DISTRIBUIDORA', NULL), "
         "(8, 'JOSE', '1234567890')");
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (3, 'COMPRA P/ REVENDA', 'E')");
    Produto(10, "GASOLINA COMUM", "L", "4.5");
    Produto(11, "BOLO", "UN", "0", "P");
    Produto(12, "FARINHA", "KG", "3.2");
    Produto(13, "PARAFUSO", "XYZ", "0.15");
    Exec("INSERT INTO composicao (idComposto, idComponente, qtde, perda) VALUES (11, 12, 0.5, 0.1)");
    // Dated before January, this purchase is the opening stock: SQLEstoqueNaData for 2018-12-31
    // gives 100 of product 13 and 10 of product 12.
    Movimento(1, "E", "NFe", "E", "2018-12-10", "N", ", 7, '11.222.333/0001-81'");
    Item(1, 1, 13, "100", "1102");
    Item(1, 2, 12, "10", "1102");
    Movimento(2, "E", "NFe", "E", "2019-01-03", "N", ", 7, '11.222.333/0001-81'");
    Exec("UPDATE movimentacao SET idNatOp = 3, nomePessoa = 'Auto Posto Distribuidora (Matriz)', "
         "rgIe = '110.042.490.114', codCidade = '3550308', codPais = '1058', logradouro = 'Rua das Flores, 10', "
         "numero = '10', bairro = 'Centro' WHERE idMovimentacao = 2");
    Item(2, 3, 10, "5000", "1102", "4000", "500");
    Exec("UPDATE itens SET idTanque = 1 WHERE idMovimentacaoItem = 3");
    Movimento(3, "E", "NFe", "S", "2019-01-15", "S", ", 8, '1234567890'");
    Exec("UPDATE movimentacao SET nomePessoa = 'José da Silva', codPais = '1058' WHERE idMovimentacao = 3");
    Item(3, 4, 10, "100", "5102", "450", "112.5");
    // Brings 4 of product 11 into stock without a CFOP. The flour used stands apart in
    // itens_composicao: 4 x 0.5 = 2, the 0.1 of perda not included.
    Movimento(4, "E", "PRO", "E", "2019-01-20");
    Item(4, 5, 11, "4", "");
    Exec("INSERT INTO itens_composicao (idMovimentacao, idMovimentacaoItem, idEstoque, idProduto, qtde) VALUES "
         "(4, 5, 1, 12, 2)");
    Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('ESTOQUE', 'MODULO_PRODUCAO', 'S')");
    Exec("INSERT INTO tanques (idTanque, idProduto) VALUES (1, 10), (2, 10)");
    // Tank 1 starts with 1000 l, receives 5000 and sells 4200, so 1800 are due against 1790 read:
    // a loss of 10, taking the 20 l of calibration as returned. Tank 2 agrees: 2000 - 300 = 1700.
    // Changing a purchase, sale or reading of the 3rd changes this balance.
    Exec("INSERT INTO tanque_leitura (idTanque, dtLeitura, inicioDia, fimDia) VALUES "
         "(1, '2019-01-03', 1000, 1790), (2, '2019-01-03', 2000, 1700)");
    Exec("INSERT INTO bombas (idBomba, fabricante, modelo, numSerie, tipoMedicao) VALUES (1, 'Wayne', 'W-1', "
         "'SN001', '1')");
    Exec("INSERT INTO bicos (idBico, idBomba, idTanque) VALUES (1, 1, 1), (2, 1, 2)");
    Exec("INSERT INTO bombas_lacres (lacre, idBomba, descricao, dtAplicacao) VALUES ('L100', 1, 'Inmetro', "
         "'2018-12-01')");
    // A sale of 4200 l and a calibration of 20 l at nozzle 1, a sale of 300 l at nozzle 2 and a
    // cancelled one, which moved no fuel.
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, idBico, encerranteInicial, encerranteFinal) VALUES "
         "(1, 'F', '2019-01-03', 1, 1000, 5200), (2, '1', '2019-01-03', 1, 5200, 5220), "
         "(3, 'F', '2019-01-03', 2, 500, 800), (4, 'C', '2019-01-03', 2, NULL, NULL)");
    // The first three quantities equal the counter differences, such as 5200 - 1000 = 4200. The
    // line of sale 4 has cancelado 'N', so only status 'C' on the sale itself shows that it is
    // void.
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, cancelado) VALUES (1, 1, 10, 4200, 'N'), "
         "(2, 1, 10, 20, 'N'), (3, 1, 10, 300, 'N'), (4, 1, 10, 100, 'N')");
    // Comes last because it updates movements 2 and 3 and their items, which must exist by then.
    DocumentosDoBlocoC();
  }
  void TearDown() override {
    // DocumentosDoBlocoC leaves the checks off, and the setting belongs to the session, so it is
    // restored before the base tears down.
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    BancoEFD::TearDown();
  }

  // The month's goods documents: the two NF-e above numbered and valued
  // (the sale with ST, paid), a second NF-e bought in (fuel into both tanks
  // and flour), a cancelled NF-e, an NFC-e, consumer notes 1-5 and 8 on the
  // 20th with 6-7 on the 21st and a cancelled 9, two fiscal printers (one
  // without sales that day) with coupons (one to a CPF, one cancelled) and
  // the CF-e of two SAT devices (one cancelled).
  void DocumentosDoBlocoC() {
    // Rows below may name parents that have no row. The checks stay off until TearDown, so a
    // test's own inserts are not checked either.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    // The general value goes first, or it would overwrite the exceptions in the next statement.
    Exec("UPDATE produtos SET cstICMS = '000'");
    Exec("UPDATE produtos SET cstICMS = '060' WHERE idProduto IN (10, 11)");
    // The key must agree with the other arguments: its digits 23 to 25 hold the series, 001, and
    // 26 to 34 the number, 000000101.
    Numerar(2, "1", 101, "35190111222333000181550010000001011100000016");
    Exec("UPDATE movimentacao SET totalBruto = 20000, totalLiquido = 20000 WHERE idMovimentacao = 2");
    Exec("UPDATE itens SET valUn = 4, subTotal = 20000, pICMS = 12.5 WHERE idMovimentacaoItem = 3");
    Numerar(3, "1", 5001, "35190111222333000181550010000050011100000021");
    Exec("UPDATE movimentacao SET totalBruto = 500, totalLiquido = 537.5 WHERE idMovimentacao = 3");
    // The ST is 25 % of 600, 150, less the sale's own ICMS of 112.5, which leaves 37.5. It is
    // added to the goods, hence the totalLiquido of 537.5 against 500.
    Exec("UPDATE itens SET valUn = 5, subTotal = 500, pICMS = 25, bcICMSST = 600, pICMSST = 25, vICMSST = 37.5 "
         "WHERE idMovimentacaoItem = 4");
    Exec("INSERT INTO contas (tpOrigem, idOrigem, idCaixa, codTipoPg) VALUES ('MOV', 3, 1, '01')");

    Movimento(10, "E", "NFe", "E", "2019-01-10", "N", ", 7, '11.222.333/0001-81'");
    Exec("UPDATE movimentacao SET idNatOp = 3, nomePessoa = 'Auto Posto Distribuidora (Matriz)', "
         "rgIe = '110.042.490.114', codCidade = '3550308', codPais = '1058', logradouro = 'Rua das Flores, 10', "
         "numero = '10', bairro = 'Centro', totalBruto = 15100, totalLiquido = 15100 WHERE idMovimentacao = 10");
    Numerar(10, "1", 102, "35190111222333000181550010000001021100000064");
    // One delivery split by tank: 9000 + 6000 of fuel and 100 of flour make the 15100 set on the
    // movement.
    ItemCom(10, 10, 10, "qtde = 3000, valUn = 3, subTotal = 9000, codCfop = '1102', idTanque = 1");
    ItemCom(10, 11, 10, "qtde = 2000, valUn = 3, subTotal = 6000, codCfop = '1102', idTanque = 2");
    ItemCom(10, 12, 12, "qtde = 20, valUn = 5, subTotal = 100, codCfop = '1102', bcICMS = 100, pICMS = 18, vICMS = 18");
    Movimento(11, "C", "NFe", "S", "2019-01-16", "S", ", 8, '1234567890'");
    Numerar(11, "1", 5002, "35190111222333000181550010000050021100000037");
    Movimento(12, "E", "NFCe", "S", "2019-01-17");
    Numerar(12, "2", 77, "35190111222333000181650020000000771100000042");
    Exec("UPDATE movimentacao SET totalBruto = 10, totalLiquido = 10 WHERE idMovimentacao = 12");
    ItemCom(12, 13, 12, "qtde = 2, valUn = 5, subTotal = 10, codCfop = '5102', bcICMS = 10, pICMS = 18, vICMS = 1.8");

    // Note n gets id 20 + n. With 6 and 7 on the next day, the numbers of the 20th form two runs,
    // 1 to 5 and 8. Totals are not set on these notes, so their values have to come from the
    // items.
    for (int n = 1; n <= 9; ++n) {
      Movimento(20 + n, n == 9 ? "C" : "E", "NVC", "S", n == 6 || n == 7 ? "2019-01-21" : "2019-01-20");
      Numerar(20 + n, "1", n, "");
    }
    const char* parafuso = "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '060'";
    ItemCom(21, 31, 12, "qtde = 2.5, valUn = 5, subTotal = 12.5, codCfop = '5102', cstICMS = '000', bcICMS = 12.5, "
                        "pICMS = 18, vICMS = 2.25");
    // The CST has two digits here, '60', against '060' in the notes around it: the same taxation
    // without the origin digit.
    ItemCom(22, 32, 13, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '60'");
    ItemCom(23, 33, 13, "qtde = 1, valUn = 10, subTotal = 10, valDesconto = 1, codCfop = '5102', cstICMS = '060'");
    ItemCom(24, 34, 13, parafuso);
    // A cancelled line inside a valid note: note 24 is worth 10, not 20.
    ItemCom(24, 44, 13, "idItem = 2, qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '060', "
                        "cancelado = 'S'");
    Exec("UPDATE movimentacao SET cpfCnpj = '123.456.789-09' WHERE idMovimentacao = 25");
    ItemCom(25, 35, 13, parafuso);
    ItemCom(26, 36, 13, parafuso);
    ItemCom(27, 37, 13, parafuso);
    ItemCom(28, 38, 13, "qtde = 1.5, valUn = 10, subTotal = 15, codCfop = '5102', cstICMS = '060'");

    Exec("INSERT INTO aliquotas (codAliquota, descricao) VALUES ('18.00', 'ICMS 18'), ('F1', 'ST'), ('N1', 'NT')");
    Exec("INSERT INTO ecf (idEcf, numFabricacao, numECF, modelo) VALUES (1, 'BE0001', 1, 'MP4000'), "
         "(2, 'EP0002', 2, 'TMT81')");
    // GT grows by 1057 - 1000 = 57 on the first printer, the sum of its totalizers: 30 + 12 + 10 +
    // 0 + 5. COO 120 is the number of its last coupon.
    Exec("INSERT INTO reducoes (idReducao, idEcf, numFabricacao, dtMovimento, CRO, CRZ, COO, GT, GTInicial) VALUES "
         "(1, 1, 'BE0001', '2019-01-22', 1, 10, 120, 1057, 1000), (2, 2, 'EP0002', '2019-01-22', 1, 5, 40, 300, 0)");
    // The amounts follow from the coupons below: 30 is 20 + 10 at 18.00, 12 is the cancelled
    // coupon 42, 10 the F1 line and 5 the N1 line. A change to one of those lines means a change
    // here and in GT.
    Exec("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (1, '01T1800', 30), (1, 'Can-T', 12), "
         "(1, 'F1', 10), (1, 'I1', 0), (1, 'N1', 5)");
    for (int c = 0; c < 3; ++c) {
      Movimento(40 + c, c == 2 ? "C" : "E", "CF", "S", "2019-01-22");
      Exec(QStringLiteral("UPDATE movimentacao SET numFabricacao = 'BE0001', numNF = %1 WHERE idMovimentacao = %2")
               .arg(118 + c)
               .arg(40 + c));
    }
    Exec("UPDATE movimentacao SET cpfCnpj = '52998224725', nomePessoa = 'Ana' WHERE idMovimentacao = 41");
    ItemCom(40, 60, 13, "qtde = 2, valUn = 10, subTotal = 20, codAliquota = '18.00', codCfop = '5102', "
                        "cstICMS = '000', pICMS = 18, bcICMS = 20, vICMS = 3.6");
    ItemCom(40, 61, 11, "qtde = 1, valUn = 10, subTotal = 10, codAliquota = 'F1', codCfop = '5102', cstICMS = '060'");
    ItemCom(40, 62, 13, "qtde = 1, valUn = 10, subTotal = 10, codAliquota = '18.00', codCfop = '5102', "
                        "cancelado = 'S'");
    ItemCom(41, 63, 12, "qtde = 2, valUn = 5, subTotal = 10, codAliquota = '18.00', codCfop = '5102', "
                        "cstICMS = '000', pICMS = 18, bcICMS = 10, vICMS = 1.8");
    ItemCom(41, 64, 13, "qtde = 0.5, valUn = 10, subTotal = 5, codAliquota = 'N1', codCfop = '5102', cstICMS = '041'");
    ItemCom(42, 65, 13, "qtde = 1, valUn = 12, subTotal = 12, codAliquota = '18.00', codCfop = '5102'");

    // bruto leaves out cancelled lines: CF-e 50 is 30 + 5 = 35, although it also has a cancelled
    // line of 10.
    struct {
      int id;
      const char* st;
      const char* dia;
      const char* sat;
      int numero;
      int bruto;
    } const cfe[] = {{50, "E", "2019-01-25", "1234", 10, 35},
                     {51, "C", "2019-01-25", "1234", 11, 10},
                     {52, "E", "2019-01-26", "1234", 12, 10},
                     {53, "E", "2019-01-25", "230005678", 500, 10}};
    for (const auto& c : cfe) {
      Movimento(c.id, c.st, "CFe", "S", c.dia);
      // The key has 44 digits: 22 fixed ones, the device number padded to 9, the document number
      // padded to 6 and 7 closing ones. Id 50 gets "000001234" and "000010", while numFabricacao
      // keeps "1234".
      Exec(QStringLiteral("UPDATE movimentacao SET numFabricacao = '%1', numNF = %2, totalBruto = %3, "
                          "chaveNFe = '3519011122233300018159%4%5' WHERE idMovimentacao = %6")
               .arg(QString::fromUtf8(c.sat))
               .arg(c.numero)
               .arg(c.bruto)
               .arg(QString::fromUtf8(c.sat).rightJustified(9, QLatin1Char('0')))
               .arg(QString::number(c.numero).rightJustified(6, QLatin1Char('0')) + QStringLiteral("0000001"))
               .arg(c.id));
    }
    // Kinds are compared as the database does.
    Exec("UPDATE movimentacao SET tpNota = 'CFE', cpfCnpj = NULL WHERE idMovimentacao = 52");
    Exec("UPDATE movimentacao SET cpfCnpj = '123.456.789-09' WHERE idMovimentacao = 50");
    ItemCom(50, 70, 13, "qtde = 3, valUn = 10, subTotal = 30, codCfop = '5102', cstICMS = '000', pICMS = 18, "
                        "bcICMS = 30, vICMS = 5.4");
    ItemCom(50, 71, 12, "qtde = 1, valUn = 5, subTotal = 5, codCfop = '5102', cstICMS = '060'");
    ItemCom(50, 72, 13, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '000', cancelado = 'S'");
    // Unlike the cancelled NF-e and NVC note, this cancelled CF-e keeps a line with tax and
    // cancelado 'N', so a sum over items has to look at stMov too.
    ItemCom(51, 73, 13, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '000', pICMS = 18, "
                        "bcICMS = 10, vICMS = 1.8");
    ItemCom(52, 74, 12, "qtde = 2, valUn = 5, subTotal = 10, codCfop = '5102', cstICMS = '000', pICMS = 18, "
                        "bcICMS = 10, vICMS = 1.8");
    ItemCom(53, 75, 13, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '040'");
  }
  QString Pasta() { return pasta_.path(); }
  // Deleted with the fixture object. googletest makes a new object for each test, so files do not
  // pass from one test to the next.
  QTemporaryDir pasta_;
};

}  // namespace efdteste
