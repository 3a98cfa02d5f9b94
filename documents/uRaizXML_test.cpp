// The NF-e builder over stored movements: the frame and its checks, the
// identification and recipient, the items and their taxes, the totals,
// transport and payments, and the whole road to the loopback authority.
#include "documents/uRaizXML.h"

#include "documents/MovimentacaoTeste.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "testsupport/XmlSec.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using movimentacaoteste::Moeda;

// The component nfe belongs to the fixture and outlives the builders that fill it. Its settings
// therefore carry over from one build to the next within a test, above all ModeloDF.
class RaizXMLTeste : public movimentacaoteste::BancoMovimentacao {
 protected:
  void SetUp() override {
    BancoMovimentacao::SetUp();
    // An ASSERT that fails in the base SetUp only leaves that function, so this check keeps the
    // inserts below from running without a prepared database.
    if (HasFatalFailure()) return;
    // With no accounts and no settings left over, the cases that expect default payments or an
    // empty technical responsible start from known ground.
    Exec("DELETE FROM contas");
    Exec("DELETE FROM configuracoes WHERE grupo IN ('NFE', 'INFOGERAL')");
    Exec("REPLACE INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S')");
    Exec("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal) VALUES (1, 'NFE', '1', '', 1, 999999)");
    // Both gasoline codes have a name here, so the cases using them differ only in the tax code
    // chosen. Code 999999999 is not inserted, which gives the failure for a missing ANP name.
    Exec("REPLACE INTO simp (comb_cProdANP, produto) VALUES ('320102001', 'GASOLINA C COMUM'), "
         "('320102004', 'GASOLINA C ADITIVADA'), ('210203001', 'GLP')");
    // The tPag numbers are what the payment assertions see as enums: 1 as cash, 3 as credit card
    // and 15 as bank slip.
    Exec("REPLACE INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CC', 'CARTAO', 3), "
         "('BO', 'BOLETO', 15)");
    // Empresa is global, so the fields are set again for each test. The CNPJ comes from the test
    // PKI. CEP, IE and telephone keep their punctuation so that the tests can see it removed.
    Empresa.CNPJ = testsupport::TestPki::Instancia().CNPJ;
    Empresa.RazaoSocial = QStringLiteral("LOJA TESTE LTDA");
    Empresa.Logradouro = QStringLiteral("RUA DAS FLORES");
    Empresa.Numero = QStringLiteral("100");
    Empresa.Bairro = QStringLiteral("CENTRO");
    Empresa.Cidade = QStringLiteral("SAO PAULO");
    Empresa.UF = QStringLiteral("SP");
    Empresa.CEP = QStringLiteral("01001-000");
    Empresa.IE = QStringLiteral("110.042.490.114");
    Empresa.Tel = QStringLiteral("(11) 3333-4444");
    Produto(1, QStringLiteral("PRODUTO TESTE"), QStringLiteral("10"), QStringLiteral("un, ncm, codBarras"),
            QStringLiteral("'UN', '22030000', '7891000315507'"));
    PrepararComponenteTeste(nfe);
  }

  // An NF-e exit to a CPF in the company's city, then the assignments given.
  int Mov(const QString& ajustes = QString()) {
    // The empty rgIe and the CPF make the recipient a final consumer, and modFrete 9 asks for no
    // carrier. A case only has to state what differs from this plain sale.
    Exec("INSERT INTO movimentacao (stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, tpEmissao, dtEmissao, "
         "hrEmissao, numNF, cpfCnpj, rgIe, nomePessoa, codcidade, codPais, uf, cidade, bairro, logradouro, numero, "
         "cep, idNatOp, idAidf, especie, serie, modFrete, finNFe, docProprio) VALUES ('M', 'NFE', 'S', '2026-03-14', "
         "'10:15:00', '1', '2026-03-14', '10:15:00', 101, '529.982.247-25', '', 'CLIENTE TESTE', '3550308', '1058', "
         "'SP', 'SAO PAULO', 'CENTRO', 'RUA A', '10', '01001-000', 1, 1, 'NFE', '1', 9, 1, 'S')");
    const int id = Valor(QStringLiteral("SELECT MAX(idMovimentacao) FROM movimentacao")).toInt();
    // ajustes is the raw SET list of an UPDATE, so it can also reach columns the INSERT leaves
    // out. It must not hold a percent sign followed by a digit, which the second arg call could
    // take for its own marker.
    if (!ajustes.isEmpty()) Exec(QStringLiteral("UPDATE movimentacao SET %1 WHERE idMovimentacao = %2").arg(ajustes).arg(id));
    return id;
  }
  // One line of 1 x 10.00 with CST 00, PIS/COFINS 01 and no IPI, then the assignments.
  void Item(int mov, const QString& ajustes = QString()) {
    // Items are numbered from 1 within their movement, and cancelled rows count too, so a new
    // idItem never repeats one made here.
    const int n = Valor(QStringLiteral("SELECT COUNT(*) FROM itens WHERE idMovimentacao = %1").arg(mov)).toInt() + 1;
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, tipo, idProduto, qtde, valUn, subTotal, "
                        "codCfop, orig, cstICMS, cstIPI, cstPIS, cstCOFINS, cancelado) VALUES (%1, %2, 1, 'P', 1, 1, "
                        "10, 10, '5102', 0, '000', '-1', '01', '01', 'N')")
             .arg(mov)
             .arg(n));
    // The UPDATE is limited to the new row's idItem, so earlier items of the same movement keep
    // their values.
    if (!ajustes.isEmpty())
      Exec(QStringLiteral("UPDATE itens SET %1 WHERE idMovimentacao = %2 AND idItem = %3").arg(ajustes).arg(mov).arg(n));
  }
  // One account of the movement (the cash-book chart is not the builder's business).
  void Conta(int mov, const char* valores) {
    // The row names idCaixa 1 without this helper creating it. The check is switched off for this
    // one insert and restored at once, because the setting lasts for the whole session.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    // valores supplies fourteen SQL values in column order, from tipo to NumeroAutorizacaoRede.
    // Origin, movement and idCaixa are filled in here.
    Exec(QStringLiteral("INSERT INTO contas (tpOrigem, idOrigem, tipo, status, historico, dtLancamento, dtVencimento, "
                        "valor, valBaixa, dtBaixa, codTipoPg, NumeroControle, TipoIntegracao, CNPJRedeAdquirente, "
                        "CodigoBandeira, NumeroAutorizacaoRede, idCaixa) VALUES ('MOV', %1, %2, 1)")
             .arg(mov)
             .arg(QString::fromUtf8(valores)));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }

  // The clock lambda reads agora when it is called, so a test may change agora after creating the
  // builder. With the numeric code fixed as well, the key of a movement is repeatable.
  std::unique_ptr<TRaizXML> Raiz(int mov) {
    auto r = std::make_unique<TRaizXML>(nullptr, connection(), &nfe);
    r->SetRelogio([this] { return agora; });
    r->SetCodigoNumerico([] { return 12345678u; });
    r->SetMovimentacao(mov);
    return r;
  }
  // The document of the movement, or the failure's message in erro.
  TNFe& Construir(int mov, QString* erro = nullptr) {
    // The builder is a temporary, but the document lives in nfe, so the returned reference stays
    // usable after the builder is gone. Take it again after each build, since the next one fills
    // the same position.
    const QString m = MensagemDaFalha([&] { Raiz(mov)->Salvar(); });
    // A caller that passes erro judges the message itself; otherwise a failure is recorded here.
    // It has to be EXPECT, because ASSERT cannot be used in a function that returns a value.
    if (erro) *erro = m;
    else EXPECT_EQ(QString(), m);
    return nfe.NotasFiscais()[0].NFe();
  }
  // An empty result means that Salvar succeeded, so comparing with prefix plus reason also fails
  // when the expected error does not occur.
  QString Falha(int mov) {
    return MensagemDaFalha([&] { Raiz(mov)->Salvar(); });
  }
  // Changes the shared component, not one document: the model stays NFC-e until a test sets moNFe
  // again. The CSC and its id are what an NFC-e needs for its QR code.
  void NFCe() {
    nfe.Configuracoes().Geral().ModeloDF = moNFCe;
    nfe.Configuracoes().Geral().SetIdCSC(QStringLiteral("1"));
    nfe.Configuracoes().Geral().SetCSC(QStringLiteral("0123456789ABCDEF"));
  }

  TVOZaNFe nfe;
};

// Salvar puts this and a carriage return before every reason, so the tests compare the whole
// message and not just a part of it.
const QString kPrefixo = QStringLiteral("TRaizXML.Salvar\r");

TEST_F(RaizXMLTeste, FrameChecksTheMovementAndChoosesTheModel) {
  // An id of 0 stands for no movement chosen and is refused with its own message.
  EXPECT_EQ(kPrefixo + QStringLiteral("Informe a ID da movimentação."), Falha(0));

  // The print layout follows the stored especie without regard to case. Only NFCE gives the NFC-e
  // layout; NFVC and an empty text fall back to portrait, as NFE does.
  struct Caso {
    const char* especie;
    TpcnTipoImpressao tpImp;
  } casos[] = {{"nFcE", tiNFCe}, {"NFCE", tiNFCe}, {"NFVC", tiRetrato}, {"", tiRetrato}, {"NFE", tiRetrato}};
  for (const Caso& c : casos) {
    const int mov = Mov(QStringLiteral("especie = '%1'").arg(QLatin1String(c.especie)));
    Item(mov);
    if (c.tpImp == tiNFCe) NFCe();
    EXPECT_EQ(c.tpImp, Construir(mov).Ide.tpImp) << c.especie;
    // Undoes NFCe() so that the next species starts from the NF-e model.
    nfe.Configuracoes().Geral().ModeloDF = moNFe;
  }

  // Without a recipient an NFC-e passes; an NF-e stops.
  const int semNome = Mov(QStringLiteral("nomePessoa = NULL, cpfCnpj = NULL, codcidade = NULL"));
  Item(semNome);
  EXPECT_EQ(kPrefixo + QStringLiteral("Informe o destinatário/Remetente."), Falha(semNome));
  // The same row without a recipient is turned into an NFC-e, so the species and the model are the
  // only things that change between the refusal and the success.
  Exec(QStringLiteral("UPDATE movimentacao SET especie = 'NFCE' WHERE idMovimentacao = %1").arg(semNome));
  NFCe();
  const TNFe& d = Construir(semNome);
  EXPECT_EQ(QString(), d.Dest.EnderDest.xLgr);  // no 7-character city: no address
  EXPECT_EQ(inNaoContribuinte, d.Dest.indIEDest);

  // A builder without a component makes its own, for NF-e: the NFC-e branches still run.
  {
    // This component never went through NFCe(), so its model stays 55, while the layout still
    // comes from the stored species. The two assertions below show that these are independent
    // choices.
    TRaizXML propria(nullptr, connection());
    propria.SetMovimentacao(semNome);
    ASSERT_EQ(QString(), MensagemDaFalha([&] { propria.Salvar(); }));
    EXPECT_EQ(55, propria.VOZaNFe().NotasFiscais()[0].NFe().Ide.modelo);
    EXPECT_EQ(tiNFCe, propria.VOZaNFe().NotasFiscais()[0].NFe().Ide.tpImp);
  }

  // The NFC-e model set above would still be active; the remaining checks are about an NF-e.
  nfe.Configuracoes().Geral().ModeloDF = moNFe;
  // No items are added to the movements from here on, as these header checks are expected to stop
  // the build by themselves.
  const int semAidf = Mov(QStringLiteral("idAidf = NULL"));
  EXPECT_EQ(kPrefixo + QStringLiteral("Informe o AIDF."), Falha(semAidf));
  const int semSerie = Mov(QStringLiteral("serie = 'A'"));
  // The blank before the field name belongs to the message of ConverterInteiro, which puts a space
  // ahead of the name.
  EXPECT_EQ(kPrefixo + QStringLiteral(" Série inválido"), Falha(semSerie));
  // Cleared last because Empresa is shared: any later build in this test would stop at this check.
  Empresa.CodCidade.clear();
  EXPECT_EQ(kPrefixo + QStringLiteral("Informe a cidade do emitente."), Falha(Mov()));
}

TEST_F(RaizXMLTeste, FileGoesToAPrivateFolderAndTheKeyKeepsItsCodeInTheMonth) {
  const int mov = Mov();
  Item(mov);
  // The builder is kept in a variable because the key and the file name are asked of it after
  // Salvar.
  auto r = Raiz(mov);
  ASSERT_TRUE(r->Salvar());
  const QString chave = r->ChaveNfe();
  ASSERT_EQ(44, chave.size());
  // In the 44-character key the numeric code takes the eight positions from index 35 to 42, and
  // index 43 holds the check digit. The value is the one injected by Raiz.
  EXPECT_EQ(QStringLiteral("12345678"), chave.mid(35, 8));
  const QFileInfo arquivo(r->FileName());
  EXPECT_EQ(chave + QStringLiteral("-nfe.xml"), arquivo.fileName());
  // The permission bits are read from the system itself; the mask 0777 leaves out the file type,
  // so exactly 0700 must remain.
  struct stat st {};
  ASSERT_EQ(0, ::stat(QFile::encodeName(arquivo.absolutePath()).constData(), &st));
  EXPECT_EQ(0700u, st.st_mode & 0777u);
  QFile f(r->FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains(chave.toLatin1()));

  // The stored key keeps its code in its month; another month makes a new one.
  const QString guardada = chave.left(35) + QStringLiteral("87654321") + chave.right(1);
  // Only the code is replaced; the last digit is carried over without being recalculated. That
  // does not matter to the decision, which looks at length, month and code.
  Exec(QStringLiteral("UPDATE movimentacao SET chaveNFe = '%1' WHERE idMovimentacao = %2").arg(guardada).arg(mov));
  EXPECT_EQ(87654321, Construir(mov).Ide.cNF);
  // The key still says 2603 while the emission is now in 2604, so the stored 87654321 is dropped
  // and the injected code is used.
  Exec(QStringLiteral("UPDATE movimentacao SET dtEmissao = '2026-04-02' WHERE idMovimentacao = %1").arg(mov));
  EXPECT_EQ(12345678, Construir(mov).Ide.cNF);

  // Only year and month are compared: the key was made for the 14th and is still accepted for the
  // 1st.
  EXPECT_FALSE(TRaizXML::PrecisaNovoCNF(guardada, QDate(2026, 3, 1)));
  // Thirty-five characters plus nine zeros keep the length at 44, so it is the zero code alone
  // that asks for a new one.
  EXPECT_TRUE(TRaizXML::PrecisaNovoCNF(guardada.left(35) + QStringLiteral("000000000"), QDate(2026, 3, 1)));
  // One character short: the month and code are good, yet the length is enough to refuse the key.
  EXPECT_TRUE(TRaizXML::PrecisaNovoCNF(guardada.left(43), QDate(2026, 3, 1)));
}

// A sale saved by the program in the last half hour of a year: the NF-e's
// exit (dhSaiEnt) is on that day and after its emission; the NFC-e carries
// none.
TEST_F(RaizXMLTeste, ASaleOfTheYearsLastHalfHourLeavesThatDayAfterItsEmission) {
  // The NFC-e pass needs a numbering range of its own species; SetUp only creates the one for NFE.
  Exec("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal) VALUES (2, 'NFCE', '2', '', 1, 999999)");
  // Here the sale is saved by GravarVenda instead of Item, so the tax codes that Item would write
  // on the row are placed on the product.
  Exec("UPDATE produtos SET cstICMS = '000', cstPIS = '01', cstCOFINS = '01', cstIPI = '-1', codCfop = '5102' "
       "WHERE idProduto = 1");
  Linha(1, "1", "10");
  // Half an hour after this moment is already 2027, so the expected exit is 23:59:59 of the same
  // day. The 250 milliseconds check that the emission is kept in whole seconds.
  agora = QDateTime(QDate(2026, 12, 31), QTime(23, 30, 0, 250));
  for (const bool nfce : {false, true}) {
    SCOPED_TRACE(nfce ? "NFC-e" : "NF-e");
    auto b = Blo();
    const TReturnBoolean r = GravarVenda(*b, nfce ? TTipoNota::tnNFCe : TTipoNota::tnNFe);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    // The id comes from the saved record, since this movement was not created by Mov.
    const std::int64_t id = b->Registro().IdMovimentacao;
    // The recipient and nature the NF-e screen would add; the dates stay as saved.
    Exec(QStringLiteral("UPDATE movimentacao SET idNatOp = 1, cpfCnpj = '529.982.247-25', rgIe = '', "
                        "nomePessoa = 'CLIENTE TESTE', codcidade = '3550308', codPais = '1058', uf = 'SP', "
                        "cidade = 'SAO PAULO', bairro = 'CENTRO', logradouro = 'RUA A', numero = '10', "
                        "cep = '01001-000', modFrete = 9 WHERE idMovimentacao = %1")
             .arg(id));
    if (nfce) NFCe();
    TNFe& n = Construir(int(id));
    EXPECT_EQ(n.Ide.dEmi, QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    // The model carries the exit time for both kinds of document; leaving it out of the NFC-e
    // happens when the XML is generated, as the checks below show.
    EXPECT_EQ(n.Ide.dSaiEnt, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    // Positions 2 to 5 of the key hold year and month, so the key must stay in December 2026.
    EXPECT_EQ(b->Registro().ChaveNfe.mid(2, 4), QStringLiteral("2612"));
    const QString xml = nfe.NotasFiscais()[0].GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhEmi>2026-12-31T23:30:00-03:00</dhEmi>"))) << xml.toStdString();
    EXPECT_EQ(xml.contains(QStringLiteral("<dhSaiEnt>2026-12-31T23:59:59-03:00</dhSaiEnt>")), !nfce)
        << xml.toStdString();
    // Looks for the bare tag name as well, so an NFC-e with an exit at some other time would not
    // pass.
    EXPECT_EQ(xml.contains(QStringLiteral("dhSaiEnt")), !nfce);
    nfe.Configuracoes().Geral().ModeloDF = moNFe;
  }
}

TEST_F(RaizXMLTeste, HeaderAndRecipient) {
  // Each row changes a few columns of the plain sale made by Mov, and conferir looks only at the
  // fields those columns decide.
  struct Caso {
    const char* nome;
    const char* ajustes;
    bool nfce;
    std::function<void(const TNFe&)> conferir;
  } casos[] = {
      {"exterior", "codcidade = '9999999', uf = 'ex', codPais = '0249'", false,
       [](const TNFe& n) { EXPECT_EQ(doExterior, n.Ide.idDest); }},
      {"outro estado", "codcidade = '2611606', uf = 'PE'", false,
       [](const TNFe& n) { EXPECT_EQ(doInterestadual, n.Ide.idDest); }},
      {"NFC-e interna", "codcidade = '2611606', uf = 'PE', especie = 'NFCE'", true,
       [](const TNFe& n) {
         // The same city and state give an interstate NF-e in the row above; an NFC-e stays
         // internal wherever the customer lives.
         EXPECT_EQ(doInterna, n.Ide.idDest);
         EXPECT_EQ(1058, n.Dest.EnderDest.cPais);
       }},
      {"CPF isento", "rgIe = 'ISENTO'", false, [](const TNFe& n) { EXPECT_EQ(cfNao, n.Ide.indFinal); }},
      {"CPF sem IE", "", false, [](const TNFe& n) { EXPECT_EQ(cfConsumidorFinal, n.Ide.indFinal); }},
      {"CNPJ no estado", "cpfCnpj = '11.222.333/0001-81'", false,
       [](const TNFe& n) {
         // A CNPJ without IE is a non-contributor in SP. The next two rows keep the same CNPJ and
         // become exempt, one through state RS and the other through an ICMS-ST value.
         EXPECT_EQ(inNaoContribuinte, n.Dest.indIEDest);
         EXPECT_EQ(QStringLiteral("11222333000181"), n.Dest.CNPJCPF);
       }},
      {"CNPJ no RS", "cpfCnpj = '11.222.333/0001-81', uf = 'RS', codcidade = '4314902'", false,
       [](const TNFe& n) { EXPECT_EQ(inIsento, n.Dest.indIEDest); }},
      {"CNPJ com ST", "cpfCnpj = '11.222.333/0001-81', valICMSST = 5", false,
       [](const TNFe& n) { EXPECT_EQ(inIsento, n.Dest.indIEDest); }},
      {"contribuinte", "cpfCnpj = '11.222.333/0001-81', rgIe = '110.042.490.114'", false,
       [](const TNFe& n) {
         // A stored IE makes the recipient a contributor, and with it no longer a final consumer.
         // The punctuation is removed on the way.
         EXPECT_EQ(inContribuinte, n.Dest.indIEDest);
         EXPECT_EQ(QStringLiteral("110042490114"), n.Dest.IE);
         EXPECT_EQ(cfNao, n.Ide.indFinal);
       }},
      {"contingência", "tpEmissao = '9', especie = 'NFCE'", true,
       [](const TNFe& n) {
         // Emission type 9 turns into the offline form. The movement gives no reason, so a
         // standard one is filled in, together with the entry time.
         EXPECT_EQ(teOffLine, n.Ide.tpEmis);
         EXPECT_EQ(QStringLiteral("SEFAZ indisponível"), n.Ide.xJust);
         EXPECT_EQ(QDateTime(QDate(2026, 3, 14), QTime(10, 15)), n.Ide.dhCont);
       }},
      {"normal", "", false,
       [](const TNFe& n) {
         // Outside contingency the entry time must stay unset. 35 is the state code of SP, also
         // the first two digits of the city code.
         EXPECT_FALSE(n.Ide.dhCont.isValid());
         EXPECT_EQ(35, n.Ide.cUF);
         EXPECT_EQ(3550308, n.Ide.cMunFG);
         EXPECT_EQ(QStringLiteral("VENDA"), n.Ide.natOp);
         EXPECT_EQ(101, n.Ide.nNF);
         EXPECT_EQ(tnSaida, n.Ide.tpNF);
         EXPECT_EQ(QStringLiteral("110042490114"), n.Emit.IE);
         // The CEP is held as a number, so 01001-000 loses its leading zero here.
         EXPECT_EQ(1001000, n.Emit.EnderEmit.CEP);
         EXPECT_EQ(QStringLiteral("1133334444"), n.Emit.EnderEmit.fone);
         EXPECT_EQ(crtRegimeNormal, n.Emit.CRT);
       }},
  };
  for (const Caso& c : casos) {
    // A previous row may have left the component in NFC-e, so each row begins from NF-e.
    nfe.Configuracoes().Geral().ModeloDF = moNFe;
    if (c.nfce) NFCe();
    const int mov = Mov(QString::fromUtf8(c.ajustes));
    Item(mov);
    c.conferir(Construir(mov));
    // HasFailure stays true for the rest of the test once something has failed, so later rows are
    // named too; the first name reported is the one to look at.
    if (HasFailure()) ADD_FAILURE() << c.nome;
  }

  // References: an NF-e key, a paper note dated 15/03/2019, a coupon.
  nfe.Configuracoes().Geral().ModeloDF = moNFe;
  const int mov = Mov();
  Item(mov);
  // The type selects the group that is filled: 1 uses only the key, 2 the fields of a paper note
  // and 3 those of a fiscal coupon. The columns of the other groups stay NULL.
  Exec(QStringLiteral("INSERT INTO notas_referenciadas (idMovimentacao, tipo, refNFe, cUF, dtEmissao, CNPJ, modelo, "
                      "serie, nNF, nECF, nCOO) VALUES (%1, 1, '35190311222333000181550010000001011000001011', NULL, NULL, "
                      "NULL, NULL, NULL, NULL, NULL, NULL), (%1, 2, NULL, 35, '2019-03-15', '11222333000181', '01', "
                      "'1', '55', NULL, NULL), (%1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '001', '000123')")
           .arg(mov));
  const TNFe& n = Construir(mov);
  ASSERT_EQ(3, n.Ide.NFref.Count());
  EXPECT_EQ(QStringLiteral("35190311222333000181550010000001011000001011"), n.Ide.NFref[0].refNFe);
  // Year and month are taken from the stored date, so 2019-03-15 becomes 1903.
  EXPECT_EQ(QStringLiteral("1903"), n.Ide.NFref[1].RefNF.AAMM);
  EXPECT_EQ(QStringLiteral("11222333000181"), n.Ide.NFref[1].RefNF.CNPJ);
  EXPECT_EQ(55, n.Ide.NFref[1].RefNF.nNF);
  // The coupon row stores no model, so 2D is what the builder assumes. The COO 000123 also loses
  // its leading zeros.
  EXPECT_EQ(ECFModRef2D, n.Ide.NFref[2].RefECF.modelo);
  EXPECT_EQ(QStringLiteral("123"), n.Ide.NFref[2].RefECF.nCOO);
}

// A person stored with no country (registered by the city lookup) whose
// city is a Brazilian municipality of the city table: the document's
// recipient is in Brazil, with the city, the UF and 1058.
TEST_F(RaizXMLTeste, ARecipientWithNoCountryInABrazilianCityIsInBrazil) {
  // Both cities are in the table and both recipients lack a country, so being listed is not
  // enough: only the Brazilian municipality may lead to 1058.
  Exec("REPLACE INTO cidades (codCidade, uf, cidade) VALUES ('3509502', 'SP', 'Campinas'), "
       "('9999999', 'EX', 'EXTERIOR')");
  const int mov = Mov("codcidade = '3509502', uf = 'SP', cidade = 'Campinas', codPais = NULL");
  Item(mov);
  // Raiz is used instead of Construir because the written file is read below and its name comes
  // from the builder.
  auto r = Raiz(mov);
  ASSERT_TRUE(r->Salvar());
  const pcnNFe::TenderDest& e = nfe.NotasFiscais()[0].NFe().Dest.EnderDest;
  EXPECT_EQ(1058, e.cPais);
  EXPECT_EQ(doInterna, nfe.NotasFiscais()[0].NFe().Ide.idDest);
  QFile f(r->FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(f.readAll());
  // The emitter's address uses the same child tags, so the search is limited to the recipient's
  // element.
  const qsizetype i = xml.indexOf(QStringLiteral("<enderDest>")), fim = xml.indexOf(QStringLiteral("</enderDest>"));
  // A tag that is not found gives -1, which would make the slice below meaningless; the XML is
  // printed instead.
  ASSERT_TRUE(i >= 0 && fim > i) << xml.toStdString();
  const QString ender = xml.mid(i, fim - i);
  // The tags are matched as one piece of text, so their order and adjacency are checked along with
  // the values.
  EXPECT_TRUE(ender.contains(QStringLiteral("<cMun>3509502</cMun><xMun>Campinas</xMun><UF>SP</UF>"))) << ender.toStdString();
  EXPECT_TRUE(ender.contains(QStringLiteral("<cPais>1058</cPais><xPais>BRASIL</xPais>"))) << ender.toStdString();

  // The EXTERIOR city stays abroad, with or without a country.
  const int fora = Mov("codcidade = '9999999', uf = 'EX', cidade = 'EXTERIOR', codPais = NULL");
  Item(fora);
  // Zero is the empty country: nothing was stored, and no default may be put in its place for a
  // city abroad.
  EXPECT_EQ(0, Construir(fora).Dest.EnderDest.cPais);
}

TEST_F(RaizXMLTeste, ItemsAndTheirTaxes) {
  // The barcode 123 is not a valid GTIN, so the cylinder also shows the replacement text in both
  // barcode fields.
  Produto(2, QStringLiteral("GAS LP 13KG"), QStringLiteral("65"), QStringLiteral("un, ncm, codBarras"),
          QStringLiteral("'UN', '27111910', '123'"));
  struct Caso {
    const char* nome;
    const char* movimento;
    const char* item;
    bool nfce;
    std::function<void(const pcnNFe::TDetCollectionItem&)> conferir;
    // Rows that must build leave this null. Rows that set it pass a null conferir, which is never
    // called because the loop moves on after comparing the message.
    const char* erro = nullptr;
  } casos[] = {
      {"CST 60", "", "cstICMS = '060'", false,
       [](const pcnNFe::TDetCollectionItem& d) { EXPECT_EQ(cst60, d.Imposto.ICMS.CST); }},
      {"CSOSN 102", "", "cstICMS = '102'", false,
       [](const pcnNFe::TDetCollectionItem& d) {
         // Whether the three digits are a CSOSN or an origin plus CST is decided by the code
         // itself: 102 is a known CSOSN, whereas 060 is read as CST 60. The field not used stays
         // empty.
         EXPECT_EQ(csosn102, d.Imposto.ICMS.CSOSN);
         EXPECT_EQ(cstVazio, d.Imposto.ICMS.CST);
       }},
      {"CSOSN 101", "", "cstICMS = '101', pICMS = 2.5, vICMS = 0.25", false,
       [](const pcnNFe::TDetCollectionItem& d) {
         // With CSOSN 101 the stored rate and value are a credit for the buyer, so they move to
         // the credit fields and the ordinary ICMS fields stay zero.
         EXPECT_EQ(csosn101, d.Imposto.ICMS.CSOSN);
         EXPECT_EQ(Currency(), d.Imposto.ICMS.pICMS);
         EXPECT_EQ(Currency(), d.Imposto.ICMS.vICMS);
         EXPECT_EQ(Moeda("2.5"), d.Imposto.ICMS.pCredSN);
         EXPECT_EQ(Moeda("0.25"), d.Imposto.ICMS.vCredICMSSN);
       }},
      {"combustível NF-e", "", "tipo = 'C', cstICMS = '060', comb_cProdANP = '320102001'", false,
       [](const pcnNFe::TDetCollectionItem& d) {
         // Three things must meet for this variant of CST 60: a fuel item, an NF-e and an ANP code
         // on the builder's list. The two rows that follow each take one of them away.
         EXPECT_EQ(cstRep60, d.Imposto.ICMS.CST);
         EXPECT_EQ(320102001, d.Prod.comb.cProdANP);
         EXPECT_EQ(QStringLiteral("GASOLINA C COMUM"), d.Prod.comb.descANP);
         EXPECT_EQ(QStringLiteral("SP"), d.Prod.comb.UFcons);
       }},
      {"combustível NFC-e", "especie = 'NFCE'", "tipo = 'C', cstICMS = '060', comb_cProdANP = '320102001'", true,
       [](const pcnNFe::TDetCollectionItem& d) { EXPECT_EQ(cst60, d.Imposto.ICMS.CST); }},
      {"combustível fora da lista", "", "tipo = 'C', cstICMS = '060', comb_cProdANP = '320102004'", false,
       [](const pcnNFe::TDetCollectionItem& d) { EXPECT_EQ(cst60, d.Imposto.ICMS.CST); }},
      {"GLP", "",
       "idProduto = 2, tipo = 'G', qtde = 2, valUn = 65, subTotal = 130, pesoLiquido = 13, "
       "comb_cProdANP = '210203001'",
       false,
       [](const pcnNFe::TDetCollectionItem& d) {
         // Gas is taxed by weight: 2 cylinders x 13 kg = 26 kg, and 130 / 26 = 5.00 per kg. That
         // is why the next row, with weight 0, has to be refused.
         EXPECT_EQ(QStringLiteral("KG"), d.Prod.uTrib);
         EXPECT_EQ(Moeda("26"), d.Prod.qTrib);
         EXPECT_DOUBLE_EQ(5.0, d.Prod.vUnTrib);
         EXPECT_EQ(Moeda("5"), d.Prod.comb.vPart);
         EXPECT_EQ(QStringLiteral("SEM GTIN"), d.Prod.cEAN);
         EXPECT_EQ(d.Prod.cEAN, d.Prod.cEANTrib);
       }},
      {"GLP sem peso", "", "idProduto = 2, tipo = 'G', pesoLiquido = 0, comb_cProdANP = '210203001'", false, nullptr,
       "Informe o peso líquido do produto 2 - GAS LP 13KG"},
      {"ANP sem produto", "", "tipo = 'C', comb_cProdANP = '999999999'", false, nullptr,
       "Informe o nome do produto ANP do código 999999999"},
      {"quantidade", "", "qtde = 1.2346, valUn = 10.0004", false,
       [](const pcnNFe::TDetCollectionItem& d) {
         // The quantity is kept with three decimals, so 1.2346 becomes 1.235, and the unit price
         // of 10.0004 arrives as 10.
         EXPECT_EQ(Moeda("1.235"), d.Prod.qCom);
         EXPECT_EQ(Moeda("1.235"), d.Prod.qTrib);
         EXPECT_DOUBLE_EQ(10.0, d.Prod.vUnCom);
         EXPECT_EQ(QStringLiteral("7891000315507"), d.Prod.cEAN);
       }},
      {"partilha SP-BA", "codcidade = '2927408', uf = 'BA'", "bcICMS = 100, pICMSUFDest = 18, pFCPUFDest = 2", false,
       [](const pcnNFe::TDetCollectionItem& d) {
         // From SP to BA the interstate rate is 7. The destination's 18 less 7 leaves 11 % of 100,
         // that is 11.00, and the poverty fund adds 2 % as 2.00. With a share of 100 % nothing
         // remains for the origin.
         const pcnNFe::TICMSUFDest& u = d.Imposto.ICMSUFDest;
         EXPECT_EQ(Moeda("7"), u.pICMSInter);
         EXPECT_EQ(Moeda("100"), u.pICMSInterPart);
         EXPECT_EQ(Moeda("11"), u.vICMSUFDest);
         EXPECT_EQ(Moeda("2"), u.vFCPUFDest);
         EXPECT_EQ(Currency(), u.vICMSUFRemet);
       }},
      {"IPI", "", "cstIPI = '50', bcIPI = 10, pIPI = 5, vIPI = 0.5", false,
       [](const pcnNFe::TDetCollectionItem& d) {
         EXPECT_EQ(ipi50, d.Imposto.IPI.CST);
         // No legal framing code is stored, so 999 is supplied, but only when the item has IPI:
         // the next row, with -1, leaves it empty.
         EXPECT_EQ(QStringLiteral("999"), d.Imposto.IPI.cEnq);
         EXPECT_EQ(Moeda("0.5"), d.Imposto.IPI.vIPI);
       }},
      {"sem IPI", "", "", false, [](const pcnNFe::TDetCollectionItem& d) { EXPECT_EQ(QString(), d.Imposto.IPI.cEnq); }},
      {"IPI vazio", "", "cstIPI = ''", false, nullptr, " CstIPI inválido"},
      {"IPI fora da lista", "", "cstIPI = '77'", false, nullptr, " CstIPI inválido"},
      {"CST fora da lista", "", "cstICMS = '033'", false, nullptr,
       " CstICMS \"033\" inválido no produto 1 - PRODUTO TESTE: informe no cadastro do produto um CST de três "
       "dígitos (origem e tributação, por exemplo 000 ou 060) ou, no Simples Nacional, um CSOSN (101, 102, 103, 201, "
       "202, 203, 300, 400, 500 ou 900)."},
      {"CSOSN fora da lista", "", "cstICMS = '104'", false, nullptr,
       " CstICMS \"104\" inválido no produto 1 - PRODUTO TESTE: informe no cadastro do produto um CST de três "
       "dígitos (origem e tributação, por exemplo 000 ou 060) ou, no Simples Nacional, um CSOSN (101, 102, 103, 201, "
       "202, 203, 300, 400, 500 ou 900)."},
      {"PIS fora da lista", "", "cstPIS = '10'", false, nullptr, " CstPIS inválido"},
      {"sem CFOP", "", "codCfop = ''", false, nullptr, "Informe CFOP do item 1"},
      {"tributos aproximados na saída", "", "", false,
       [](const pcnNFe::TDetCollectionItem& d) { EXPECT_EQ(Moeda("3.45"), d.Imposto.vTotTrib); }},
      {"entrada", "modoMov = 'E'", "", false,
       [](const pcnNFe::TDetCollectionItem& d) { EXPECT_EQ(Currency(), d.Imposto.vTotTrib); }},
  };
  // For a domestic product the national, state and municipal rates add up to 16.5 + 18 + 0 = 34.5
  // %, so a line of 10.00 gives 3.45. The international 40 is not used, and a purchase carries no
  // such amount.
  Exec("REPLACE INTO ncm (codNcm, descricao, pInternacional, pNacional, pEstadual, pMunicipal) "
       "VALUES ('22030000', 'CERVEJA', 40, 16.5, 18, 0)");
  // The sharing percentage depends on the year of the clock, not on the movement's 2026 date; the
  // share of 100 % expected above goes with 2019.
  agora = QDateTime(QDate(2019, 6, 1), QTime(9, 0));
  for (const Caso& c : casos) {
    nfe.Configuracoes().Geral().ModeloDF = moNFe;
    if (c.nfce) NFCe();
    const int mov = Mov(QString::fromUtf8(c.movimento));
    Item(mov, QString::fromUtf8(c.item));
    if (c.erro) {
      EXPECT_EQ(kPrefixo + QString::fromUtf8(c.erro), Falha(mov)) << c.nome;
      continue;
    }
    // Taking the message here lets ASSERT stop at a failed build with the row's name, before an
    // item that does not exist is read.
    QString erro;
    const TNFe& n = Construir(mov, &erro);
    ASSERT_EQ(QString(), erro) << c.nome;
    ASSERT_EQ(1, n.Det.Count()) << c.nome;
    c.conferir(n.Det[0]);
    if (HasFailure()) ADD_FAILURE() << c.nome;
  }

  // From BA to SP the interstate rate is 12 %; a cancelled line is left out.
  Empresa.UF = QStringLiteral("BA");
  Empresa.CodCidade = QStringLiteral("2927408");
  const int mov = Mov(QStringLiteral("codcidade = '3550308', uf = 'SP'"));
  Item(mov, QStringLiteral("bcICMS = 100, pICMSUFDest = 18"));
  // Two rows are stored and a single item is expected, so the cancelled one must not reach the
  // document.
  Item(mov, QStringLiteral("cancelado = 'S'"));
  const TNFe& n = Construir(mov);
  ASSERT_EQ(1, n.Det.Count());
  EXPECT_EQ(Moeda("12"), n.Det[0].Imposto.ICMSUFDest.pICMSInter);
}

TEST_F(RaizXMLTeste, TotalsTransportAndPayments) {
  // Three instalments of 33.33 on 100.00 with 5.00 of discount.
  int mov = Mov();
  // The line of 105.00 less 5.00 gives the total of 100.00 against which the instalments are
  // adjusted.
  Item(mov, QStringLiteral("qtde = 1, valUn = 105, subTotal = 105, valDesconto = 5"));
  for (const char* venc : {"2026-04-14", "2026-05-14", "2026-06-14"})
    Conta(mov, (QByteArray("'C', 'A', NULL, '2026-03-14 10:15', '") + venc +
                "', 33.33, 0, NULL, 'BO', NULL, NULL, NULL, NULL, NULL")
                   .constData());
  TNFe* n = &Construir(mov);
  EXPECT_EQ(Moeda("100"), n->Total.ICMSTot.vNF);
  ASSERT_EQ(3, n->Cobr.Dup.Count());
  // The instalments add up to 99.99. A cent shared among three equal rows rounds to zero for each,
  // so the whole remainder falls on one row, here the first.
  EXPECT_EQ(Moeda("33.34"), n->Cobr.Dup[0].vDup);
  EXPECT_EQ(Moeda("33.33"), n->Cobr.Dup[2].vDup);
  EXPECT_EQ(QStringLiteral("001"), n->Cobr.Dup[0].nDup);
  EXPECT_EQ(QStringLiteral("003"), n->Cobr.Dup[2].nDup);
  // The invoice shows the amount before the discount, the discount and the net: 105 - 5 = 100.
  EXPECT_EQ(Moeda("105"), n->Cobr.Fat.vOrig);
  EXPECT_EQ(Moeda("5"), n->Cobr.Fat.vDesc);
  EXPECT_EQ(Moeda("100"), n->Cobr.Fat.vLiq);
  // Slips of the same type are not merged; each instalment remains a payment of its own.
  ASSERT_EQ(3, n->pag.Count());
  EXPECT_EQ(fpBoletoBancario, n->pag[0].tPag);
  EXPECT_EQ(ipPrazo, n->pag[0].indPag);

  // NFC-e: cash and two card transactions of the same type.
  NFCe();
  mov = Mov(QStringLiteral("especie = 'NFCE'"));
  // The accounts below add up to this 60.00: 20 in cash, 15 + 15 on one card transaction and 10 on
  // another.
  Item(mov, QStringLiteral("qtde = 1, valUn = 60, subTotal = 60"));
  Conta(mov, "'C', 'P', NULL, '2026-03-14 10:15', '2026-03-14', 20, 20, '2026-03-14 10:16', 'DN', NULL, NULL, NULL, "
             "NULL, NULL");
  // This row and the next share type, control number and authorisation, being two instalments of a
  // single card transaction.
  Conta(mov, "'C', 'A', NULL, '2026-03-14 10:15', '2026-04-14', 15, 0, NULL, 'CC', '000001', 1, '01425787000104', 2, "
             "'AUT001'");
  Conta(mov, "'C', 'A', NULL, '2026-03-14 10:15', '2026-05-14', 15, 0, NULL, 'CC', '000001', 1, '01425787000104', 2, "
             "'AUT001'");
  // Same payment type but another control number, so it must stay apart from the 30.00 above.
  Conta(mov, "'C', 'A', NULL, '2026-03-14 10:15', '2026-04-14', 10, 0, NULL, 'CC', '000002', 2, '01027058000191', 1, "
             "'AUT002'");
  // A history beginning with RST: keeps the account out of the document. Counted in, its 99.00
  // would break the match with the total.
  Conta(mov, "'C', 'A', 'RST: resto', '2026-03-14 10:15', '2026-04-14', 99, 0, NULL, 'DN', NULL, NULL, NULL, NULL, "
             "NULL");
  n = &Construir(mov);
  // Five stored accounts become three payments: the cash, the merged card transaction and the
  // second card.
  ASSERT_EQ(3, n->pag.Count());
  EXPECT_EQ(fpDinheiro, n->pag[0].tPag);
  EXPECT_EQ(ipVista, n->pag[0].indPag);
  EXPECT_EQ(fpCartaoCredito, n->pag[1].tPag);
  EXPECT_EQ(Moeda("30"), n->pag[1].vPag);
  EXPECT_EQ(QStringLiteral("01425787000104"), n->pag[1].CNPJ);
  EXPECT_EQ(bcMasterCard, n->pag[1].tBand);
  EXPECT_EQ(QStringLiteral("AUT001"), n->pag[1].cAut);
  EXPECT_EQ(tiPagNaoIntegrado, n->pag[2].tpIntegra);
  EXPECT_EQ(QStringLiteral("AUT002"), n->pag[2].cAut);
  // An NFC-e lists no instalments, even though the card accounts have due dates in later months.
  EXPECT_EQ(0, n->Cobr.Dup.Count());
  EXPECT_EQ(mfSemFrete, n->Transp.modFrete);

  // No accounts: cash of vNF, or "90" of 0 for an adjustment; ST-FCP adds to vNF.
  nfe.Configuracoes().Geral().ModeloDF = moNFe;
  mov = Mov();
  Item(mov, QStringLiteral("vFCPST = 1.5"));
  n = &Construir(mov);
  // The line of 10.00 plus 1.50 of ST poverty fund makes 11.50, and the cash payment supplied for
  // want of accounts must use that same total.
  EXPECT_EQ(Moeda("11.5"), n->Total.ICMSTot.vNF);
  ASSERT_EQ(1, n->pag.Count());
  EXPECT_EQ(fpDinheiro, n->pag[0].tPag);
  EXPECT_EQ(Moeda("11.5"), n->pag[0].vPag);
  EXPECT_EQ(QString(), n->Cobr.Fat.nFat);
  // The company is in SP and no settings are stored at this point, so the technical responsible
  // stays empty.
  EXPECT_EQ(QString(), n->infRespTec.CNPJ);
  // An adjustment document moves no money, so its payment is declared as none, with value zero,
  // instead of cash.
  mov = Mov(QStringLiteral("finNFe = 3"));
  Item(mov);
  n = &Construir(mov);
  EXPECT_EQ(fpSemPagamento, n->pag[0].tPag);
  EXPECT_EQ(Currency(), n->pag[0].vPag);

  // Transport: freight by the emitter needs a carrier; own freight takes the volume.
  mov = Mov(QStringLiteral("modFrete = 0"));
  Item(mov);
  // Freight on the emitter's account with no carrier stored stops the build.
  EXPECT_EQ(kPrefixo + QStringLiteral("Informe os dados do Transportador"), Falha(mov));
  mov = Mov(QStringLiteral("modFrete = 3, qtdeVolumes = NULL"));
  Item(mov);
  // A NULL quantity is not taken as zero: own freight requires a whole number here, and the
  // conversion names the column.
  EXPECT_EQ(kPrefixo + QStringLiteral(" qtdeVolumes inválido"), Falha(mov));
  // The refused movement is completed rather than replaced, which shows that the volume data was
  // all it lacked.
  Exec(QStringLiteral("UPDATE movimentacao SET qtdeVolumes = 2, especieVolumes = 'CAIXA', pesoL = 1.5 "
                      "WHERE idMovimentacao = %1")
           .arg(mov));
  n = &Construir(mov);
  EXPECT_EQ(mfProprioRemetente, n->Transp.modFrete);
  ASSERT_EQ(1, n->Transp.Vol.Count());
  EXPECT_EQ(2, n->Transp.Vol[0].qVol);
  EXPECT_EQ(Moeda("1.5"), n->Transp.Vol[0].pesoL);

  // A company in PR names the technical responsible from the settings.
  Config(QStringLiteral("NFe"), QStringLiteral("RespTecCNPJ"), QStringLiteral("11222333000181"));
  Config(QStringLiteral("NFe"), QStringLiteral("RespTecContato"), QStringLiteral("FULANO"));
  Empresa.UF = QStringLiteral("PR");
  mov = Mov();
  Item(mov);
  n = &Construir(mov);
  EXPECT_EQ(QStringLiteral("11222333000181"), n->infRespTec.CNPJ);
  EXPECT_EQ(QStringLiteral("FULANO"), n->infRespTec.xContato);
}

}  // namespace

namespace {

// The project's schema folder (data/Schemas), with its trailing separator.
QString PastaSchemasProjeto() {
  // The path is relative to the test data folder. cleanPath resolves the dots and drops any final
  // separator, so the separator is added afterwards.
  return QDir::cleanPath(QDir(testsupport::TestDataDir()).absoluteFilePath(QStringLiteral("../../data/Schemas"))) +
         QLatin1Char('/');
}

// The authority's synchronous answer: batch processed, the document authorised.
testsupport::TlsAnswer Autorizada(NotaFiscal& n) {
  // The answer repeats the key and digest of the given document, so n must already be signed.
  // Status 104 refers to the batch and 100 to the document inside it.
  return testsupport::TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                     "<verAplic>SP-v4</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                     "<dhRecbto>2026-03-14T10:16:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt "
                     "Id=\"ID135260000000001\"><tpAmb>2</tpAmb><verAplic>SP-v4</verAplic><chNFe>") +
      n.NumID() +
      QStringLiteral("</chNFe><dhRecbto>2026-03-14T10:16:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>") +
      n.NFe().signature.DigestValue +
      QStringLiteral("</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                     "</retEnviNFe>")));
}

TEST_F(RaizXMLTeste, RoadFromTheStoredMovementToTheAuthorisedDocument) {
  // The component is pointed at a local server that plays the authority, so the sending below
  // stays on the machine.
  AutoridadeNFeTeste autoridade;
  autoridade.Preparar(nfe);
  nfe.Configuracoes().Arquivos().SetPathSchemas(PastaSchemasProjeto());
  Produto(3, QStringLiteral("GASOLINA COMUM"), QStringLiteral("6"), QStringLiteral("un, ncm, codBarras"),
          QStringLiteral("'LT', '27101259', ''"));
  // The NF-e case uses modFrete 0, which is refused without a carrier; its IdTransportador names
  // this person.
  Exec("REPLACE INTO pessoas (idPessoa, razaoSocial, cpfCnpj, rgIe, tpTransportador) VALUES "
       "(900, 'TRANSPORTES TESTE LTDA', '11.222.333/0001-81', '110.042.490.114', 'S')");

  // The strings of contas go to Conta unchanged, and pagamentos is the number of payments expected
  // after any grouping.
  struct Caso {
    const char* nome;
    bool nfce;
    const char* movimento;
    const char* item;
    std::vector<const char*> contas;
    int pagamentos;
  } casos[] = {
      {"NF-e interestadual de combustível em três parcelas", false,
       "codcidade = '4106902', uf = 'PR', cidade = 'CURITIBA', modFrete = 0, IdTransportador = 900, qtdeVolumes = 1",
       "idProduto = 3, tipo = 'C', qtde = 10, valUn = 6, subTotal = 60, cstICMS = '060', orig = 0, "
       "comb_cProdANP = '320102001', bcICMS = 60, pICMSUFDest = 18, pFCPUFDest = 2, cstPIS = '04', cstCOFINS = '04'",
       {"'C', 'A', NULL, '2026-03-14 10:15', '2026-04-14', 20, 0, NULL, 'BO', NULL, NULL, NULL, NULL, NULL",
        "'C', 'A', NULL, '2026-03-14 10:15', '2026-05-14', 20, 0, NULL, 'BO', NULL, NULL, NULL, NULL, NULL",
        "'C', 'A', NULL, '2026-03-14 10:15', '2026-06-14', 20, 0, NULL, 'BO', NULL, NULL, NULL, NULL, NULL"},
       3},
      {"NFC-e em dinheiro e dois cartões", true, "especie = 'NFCE'",
       "qtde = 3, valUn = 10, subTotal = 30, cstICMS = '000', bcICMS = 30, pICMS = 18, vICMS = 5.4",
       {"'C', 'P', NULL, '2026-03-14 10:15', '2026-03-14', 10, 10, '2026-03-14 10:16', 'DN', NULL, NULL, NULL, NULL, "
        "NULL",
        "'C', 'A', NULL, '2026-03-14 10:15', '2026-04-14', 10, 0, NULL, 'CC', '000001', 1, '01425787000104', 2, "
        "'AUT001'",
        "'C', 'A', NULL, '2026-03-14 10:15', '2026-04-14', 10, 0, NULL, 'CC', '000002', 1, '01027058000191', 1, "
        "'AUT002'"},
       3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    nfe.Configuracoes().Geral().ModeloDF = moNFe;
    if (c.nfce) NFCe();
    const int mov = Mov(QString::fromUtf8(c.movimento));
    Item(mov, QString::fromUtf8(c.item));
    for (const char* conta : c.contas) Conta(mov, conta);

    // The builder stays alive through the iteration because the file name is needed again for the
    // load.
    auto raiz = Raiz(mov);
    ASSERT_TRUE(raiz->Salvar());
    NotaFiscal& n = nfe.NotasFiscais()[0];
    EXPECT_EQ(c.pagamentos, n.NFe().pag.Count());
    // Signing starts from the document read back from the written file, so anything lost in
    // writing would show up in the steps that follow. The document is then taken from the list
    // again, not through n.
    ASSERT_EQ(QString(), MensagemDaFalha([&] { nfe.NotasFiscais().LoadFromFile(raiz->FileName()); }));
    NotaFiscal& lida = nfe.NotasFiscais()[0];
    ASSERT_EQ(QString(), MensagemDaFalha([&] { lida.Assinar(); }));
    // Checked after signing because the schema requires the signature element.
    EXPECT_EQ(QString(), ErrosXmllint(lida.XMLAssinado(), QStringLiteral("nfe_v4.00.xsd"), PastaSchemasProjeto()));
    QString saida;
    // An outside tool confirms the signature over infNFe, and its output is printed if it
    // disagrees.
    EXPECT_TRUE(testsupport::XmlSecVerifica(lida.XMLAssinado(), QStringLiteral("infNFe"), &saida))
        << saida.toStdString();

    // The answer must be queued before sending, and it can only be made after signing because it
    // carries the document's digest.
    autoridade.Servidor.AddAnswer(Autorizada(lida));
    // An exception comes back as the message, while the inner EXPECT checks the returned value;
    // both have to be right.
    ASSERT_EQ(QString(), MensagemDaFalha([&] { EXPECT_TRUE(nfe.Enviar(1, false, true)); }));
    EXPECT_EQ(100, lida.cStat());
    // After authorisation the XML also holds the protocol, so it is checked against the schema of
    // the processed document.
    EXPECT_EQ(QString(), ErrosXmllint(lida.XMLOriginal(), QStringLiteral("procNFe_v4.00.xsd"), PastaSchemasProjeto()));

    const QString chave = lida.NumID();
    // The key is stored as it would be after authorisation, which is what the second build further
    // down relies on.
    Exec(QStringLiteral("UPDATE movimentacao SET chaveNFe = '%1' WHERE idMovimentacao = %2").arg(chave).arg(mov));
    TMovimentacaoBlo(connection()).Finalizar(mov);
    EXPECT_EQ(QStringLiteral("E"),
              Valor(QStringLiteral("SELECT stMov FROM movimentacao WHERE idMovimentacao = %1").arg(mov)));

    // Built again, the stored key keeps its code and so the document its key.
    auto segunda = Raiz(mov);
    // A different code source is given on purpose: if the builder asked for a new code, 99999999
    // would appear in the key and the comparison would fail.
    segunda->SetCodigoNumerico([] { return 99999999u; });
    ASSERT_TRUE(segunda->Salvar());
    EXPECT_EQ(chave, segunda->ChaveNfe());
  }
}

}  // namespace
