// The NFC-e receipt on ESC/POS printers: the tag text handed to the printer
// component (golden files at 48 and 42 columns), the messages of each
// missing piece, document texts that look like tags, a receipt that fails
// half-built, and one receipt as the bytes a printer receives.
#include "dfe/nfe/VOZaNFeDANFeESCPOS.h"

#include "devices/VOZaPosPrinter.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnEnvEventoNFe.h"
#include "dfe/nfe/pcnInutNFe.h"
#include "dfe/nfe/pcnNFe.h"
#include "testsupport/Golden.h"
#include "testsupport/PtyPair.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Set on the component together with the id "1" by ConfigurarComponente, so the receipt and the
// direct GetURLQRCode call of the serial line test work from the same settings.
const QString kCSC = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

// The sale of the fixture: two items (the second with discount and
// surcharge), cash and an integrated credit card, change, a CPF buyer.
void PreencherNFCe(TNFe& n) {
  n.infNFe.SetVersao(4.0);
  // The 44 digits repeat fields set below: state 35, year and month 2612, the issuer's CNPJ, model
  // 65, series 001 and number 000001234. Change them together, or the key and the rest of the note
  // disagree.
  n.infNFe.ID = QStringLiteral("NFe35261211222333000181650010000012341000012344");
  n.Ide.cUF = 35;
  n.Ide.modelo = 65;
  n.Ide.serie = 1;
  n.Ide.nNF = 1234;
  n.Ide.dEmi = QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30));
  n.Ide.tpAmb = taProducao;
  n.Ide.tpEmis = teNormal;
  n.Emit.CNPJCPF = QStringLiteral("11222333000181");
  n.Emit.xNome = QStringLiteral("MERCADO BOM PREÇO LTDA");
  n.Emit.xFant = QStringLiteral("BOM PREÇO");
  n.Emit.IE = QStringLiteral("110042490114");
  n.Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS FLORES");
  n.Emit.EnderEmit.nro = QStringLiteral("100");
  n.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
  n.Emit.EnderEmit.xMun = QStringLiteral("SÃO PAULO");
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  // The CEP is a number, so the leading zero of 01001-000 is not stored.
  n.Emit.EnderEmit.CEP = 1001000;
  n.Emit.EnderEmit.fone = QStringLiteral("1133334444");
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  n.Dest.xNome = QStringLiteral("MARIA DA SILVA");
  n.Dest.EnderDest.xLgr = QStringLiteral("AV. PAULISTA");
  n.Dest.EnderDest.nro = QStringLiteral("1500");
  n.Dest.EnderDest.xMun = QStringLiteral("SÃO PAULO");
  n.Dest.EnderDest.UF = QStringLiteral("SP");

  auto& a = n.Det.New();
  a.Prod.nItem = 1;
  a.Prod.cProd = QStringLiteral("001");
  a.Prod.cEAN = QStringLiteral("SEM GTIN");
  a.Prod.xProd = QStringLiteral("ARROZ TIPO 1 5KG");
  a.Prod.uCom = QStringLiteral("UN");
  a.Prod.qCom = Currency(2);
  a.Prod.vUnCom = 25.90;
  // FromRaw takes ten-thousandths: 518000 is 51.80, which is 2 x 25.90.
  a.Prod.vProd = Currency::FromRaw(518000);
  auto& b = n.Det.New();
  b.Prod.nItem = 2;
  b.Prod.cProd = QStringLiteral("002");
  b.Prod.cEAN = QStringLiteral("7891234567895");
  b.Prod.xProd = QStringLiteral("CAFÉ TORRADO 500G");
  b.infAdProd = QStringLiteral("MOÍDO NA HORA");
  b.Prod.uCom = QStringLiteral("KG");
  // 15000 raw is a quantity of 1.5, and 1.5 x 18.00 gives the 27 of vProd below.
  b.Prod.qCom = Currency::FromRaw(15000);
  b.Prod.vUnCom = 18.00;
  b.Prod.vProd = Currency(27);
  b.Prod.vDesc = Currency(2);
  b.Prod.vOutro = Currency::FromRaw(5000);

  auto& t = n.Total.ICMSTot;
  // The totals are sums over the items: 51.80 + 27.00 = 78.80 of products, less 2.00 of discount,
  // plus 0.50 of surcharge, gives the 77.30 of vNF. A change to an item must be carried through
  // here and to the payments.
  t.vProd = Currency::FromRaw(788000);
  t.vDesc = Currency(2);
  t.vOutro = Currency::FromRaw(5000);
  t.vNF = Currency::FromRaw(773000);
  t.vTotTrib = Currency(10);

  auto& dinheiro = n.pag.New();
  dinheiro.tPag = fpDinheiro;
  dinheiro.vPag = Currency(50);
  auto& cartao = n.pag.New();
  cartao.tPag = fpCartaoCredito;
  cartao.vPag = Currency(30);
  cartao.tpIntegra = tiPagIntegrado;
  cartao.tBand = bcVisa;
  cartao.cAut = QStringLiteral("123456");
  // 50.00 in cash and 30.00 on the card make 80.00; less the 77.30 of the sale, 2.70 is the
  // change.
  n.pag.vTroco = Currency::FromRaw(27000);

  n.InfAdic.infCpl = QStringLiteral("Obrigado pela preferência;Volte sempre");
  n.signature.DigestValue = QStringLiteral("t+FJU4pF7aW1J5kvMHj10gXN3fA=");
  n.procNFe.nProt = QStringLiteral("135260000012345");
  n.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 16), QTime(10, 15, 35));
  n.procNFe.cStat = 100;
}

// The note of PreencherNFCe has neither a QR text nor a consult address of its own, so the receipt
// depends on the component for both. The addresses come in two sections, and the one ending in H
// holds those of the homologation environment.
void ConfigurarComponente(TVOZaNFe& nfe) {
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.Geral().ModeloDF = moNFCe;
  c.Geral().SetIdCSC(QStringLiteral("1"));
  c.Geral().SetCSC(kCSC);
  c.Geral().VersaoQRCode = veqr200;
  c.WebServices().Params = {
      QStringLiteral("[NFCe_SP_P]"),
      QStringLiteral("URL-QRCode_2.00=https://www.nfce.fazenda.sp.gov.br/qrcode?p="),
      QStringLiteral("URL-ConsultaNFCe_2.00=https://www.nfce.fazenda.sp.gov.br/consulta"),
      QStringLiteral("[NFCe_SP_H]"),
      QStringLiteral("URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="),
      QStringLiteral("URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"),
  };
}

// GoogleTest builds a new object of this class for each TEST_F, so a test may change the note, the
// printer or the receipt without undoing it for the next one.
class DANFCeEscPos : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so nothing prints to a folder
    // that was not created.
    ASSERT_TRUE(dir.isValid());
    pp.Device().SetPastaSaida(dir.path());
    pp.SetModelo(ppEscPosEpson);
    pp.SetPorta(QStringLiteral("cupom.txt"));
    pp.ColunasFonteNormal = 48;
    // The tag text is what the buffer held when the printer took it.
    auto anterior = pp.Buffer().OnChange;
    pp.Buffer().OnChange = [this, anterior] {
      // The buffer also reports a change when it is emptied after a print or a failure. Copying
      // only while it has entries keeps the last full text in tags; without the check the tests
      // would find an empty list. The handler that was there before still runs after the copy.
      if (pp.Buffer().Count() > 0) tags = pp.Buffer().Linhas();
      if (anterior) anterior();
    };
    ConfigurarComponente(nfe);
    PreencherNFCe(nota);
    danfe.SetVOZaNFe(&nfe);
    danfe.SetPosPrinter(&pp);
    danfe.Sistema = QStringLiteral("Tarv PDV");
    danfe.Site = QStringLiteral("www.tarvpdv.com.br");
  }
  // One entry a line, in UTF-8 and closed by a newline, which is the form compared with the golden
  // files.
  QByteArray Tags() const { return tags.join(QLatin1Char('\n')).toUtf8() + '\n'; }
  // The receipt at 48 and 42 columns against "<nome>-48.txt" and "<nome>-42.txt".
  void NasDuasLarguras(const char* nome, const std::function<void()>& imprimir) {
    for (int colunas : {48, 42}) {
      pp.ColunasFonteNormal = colunas;
      // Without this, a run that never reaches the buffer would be compared using the text of the
      // previous one.
      tags.clear();
      imprimir();
      EXPECT_GOLDEN(QStringLiteral("escpos/%1-%2.txt").arg(QString::fromLatin1(nome)).arg(colunas), Tags());
    }
  }

  // Members are destroyed in reverse order: the receipt goes before the component and the printer
  // it is linked to, and the folder goes last, after the printer that writes into it. Keep this
  // order when adding members.
  QTemporaryDir dir;
  TVOZaPosPrinter pp;
  TVOZaNFe nfe;
  TVOZaNFeDANFeESCPOS danfe;
  TNFe nota;
  QStringList tags;
};

// The note exactly as PreencherNFCe leaves it; the tests after it change a few fields or options
// and have golden files of their own.
TEST_F(DANFCeEscPos, Completo) {
  NasDuasLarguras("completo", [&] { danfe.ImprimirDANFE(&nota); });
}

TEST_F(DANFCeEscPos, ResumidoRestauraImprimeItensDepoisDeErroDaImpressora) {
  // A printer that fails while sending: the summary fails and ImprimeItens is back.
  pp.Ativar();
  // The folder is changed after Ativar has succeeded, so the error comes from sending and not from
  // activating, at a point where the summary has already switched the items off.
  pp.Device().SetPastaSaida(dir.path() + QStringLiteral("/nao/existe"));
  EXPECT_ANY_THROW(danfe.ImprimirDANFEResumido(&nota));
  EXPECT_TRUE(danfe.ImprimeItens);
  EXPECT_EQ(0, pp.Buffer().Count());
  // The port is closed and the good folder put back before the golden runs, which would otherwise
  // meet the same error.
  pp.Desativar();
  pp.Device().SetPastaSaida(dir.path());
  NasDuasLarguras("resumido", [&] { danfe.ImprimirDANFEResumido(&nota); });
  // The flag has to be back after a print that succeeds as well as after the failed one above.
  EXPECT_TRUE(danfe.ImprimeItens);
}

TEST_F(DANFCeEscPos, Homologacao) {
  nota.Ide.tpAmb = taHomologacao;
  NasDuasLarguras("homologacao", [&] { danfe.ImprimirDANFE(&nota); });
}

TEST_F(DANFCeEscPos, ContingenciaSemProtocolo) {
  nota.Ide.tpEmis = teContingencia;
  // Number and date of the protocol are cleared together, as in a note that was issued but has no
  // authorization yet.
  nota.procNFe.nProt.clear();
  nota.procNFe.dhRecbto = QDateTime();
  danfe.ViaConsumidor = true;
  NasDuasLarguras("contingencia", [&] { danfe.ImprimirDANFE(&nota); });
}

TEST_F(DANFCeEscPos, OffLineSemLinhasDeProtocolo) {
  // The note lacks the same protocol data as in the contingency test, but the emission type
  // differs and ViaConsumidor keeps its default, hence a separate golden file.
  nota.Ide.tpEmis = teOffLine;
  nota.procNFe.nProt.clear();
  nota.procNFe.dhRecbto = QDateTime();
  NasDuasLarguras("offline", [&] { danfe.ImprimirDANFE(&nota); });
}

TEST_F(DANFCeEscPos, ItensEmUmaLinha) {
  danfe.ImprimeEmUmaLinha = true;
  // Index 1 is the second item, the one that also has a discount and a surcharge. The semicolon
  // gives its additional text two parts to be laid out in the one-line form.
  nota.Det[1].infAdProd = QStringLiteral("MOÍDO NA HORA;LOTE 7");
  NasDuasLarguras("uma-linha", [&] { danfe.ImprimirDANFE(&nota); });
}

TEST_F(DANFCeEscPos, QRCodeAoLadoSoCom48ColunasEModoPagina) {
  danfe.ImprimeQRCodeLateral = true;
  danfe.ImprimeLogoLateral = true;
  // 48 columns: the page-mode layout; 42: the QR code below the text.
  NasDuasLarguras("lateral", [&] { danfe.ImprimirDANFE(&nota); });
  // A dialect without page mode never gets a region.
  pp.SetModelo(ppEscBematech);
  // NasDuasLarguras ends at 42 columns, where the lateral layout is not used anyway. Going back to
  // 48 makes the dialect the only reason for the missing region.
  pp.ColunasFonteNormal = 48;
  danfe.ImprimirDANFE(&nota);
  EXPECT_FALSE(Tags().contains("<mp>"));
  EXPECT_TRUE(Tags().contains("<qrcode>"));
}

TEST_F(DANFCeEscPos, MensagemDeCadaPecaQueFalta) {
  struct Caso {
    const char* nome;
    std::function<void()> preparar;
    std::function<void()> imprimir;
    QString mensagem;
  };
  // It is never given a component, and preparar links or unlinks its printer before each case that
  // uses it. It is declared ahead of the table because the lambdas hold it by reference.
  TVOZaNFeDANFeESCPOS sozinho;
  const Caso casos[] = {
      {"sem impressora", [&] { sozinho.SetPosPrinter(nullptr); }, [&] { sozinho.ImprimirDANFE(&nota); },
       QStringLiteral("Componente PosPrinter não associado")},
      {"sem documento e sem componente", [&] { sozinho.SetPosPrinter(&pp); }, [&] { sozinho.ImprimirDANFE(nullptr); },
       QStringLiteral("Componente VOZaNFe não atribuído")},
      {"sem componente, o endereço de consulta não tem origem", [&] { sozinho.SetPosPrinter(&pp); },
       [&] { sozinho.ImprimirDANFE(&nota); }, QStringLiteral("Componente VOZaNFe não atribuído")},
      {"operação PDF", [] {}, [&] { danfe.ImprimirDANFEPDF(&nota); },
       QStringLiteral("ImprimirDANFEPDF não implementado em: TVOZaNFeDANFeESCPOS")},
      {"texto livre sem impressora", [&] { sozinho.SetPosPrinter(nullptr); },
       [&] { sozinho.ImprimirRelatorio({QStringLiteral("x")}); }, QStringLiteral("Componente PosPrinter não associado")},
  };
  for (const Caso& c : casos) {
    c.preparar();
    try {
      c.imprimir();
      // ADD_FAILURE does not end the test, so the remaining cases still run and the name tells
      // which one failed.
      ADD_FAILURE() << c.nome << ": não levantou";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
    }
    // A receipt may be refused before it writes a line or halfway through; in both situations the
    // shared printer must be left with no entries.
    EXPECT_EQ(0, pp.Buffer().Count()) << c.nome;
  }
}

TEST_F(DANFCeEscPos, TextosDoDocumentoNuncaViramComandos) {
  nota.Det[0].Prod.xProd = QStringLiteral("</corte>ARROZ<abre_gaveta>1</abre_gaveta>");
  // The text tries to close the region in which tags are ignored and then to cut. It does nothing
  // only if each "<" in it is neutralized, not just the first.
  nota.Det[1].infAdProd = QStringLiteral("</abre_gaveta></ignorar_tags></corte>");
  nota.Emit.xNome = QStringLiteral("LOJA <e>GRANDE</e>");
  // ESC p is the ESC/POS command that opens the cash drawer. The ESC becomes a blank, so with the
  // blank already after the name the printed text is "JOSE", two blanks and "p0", as expected at
  // the end of the test.
  nota.Dest.xNome = QStringLiteral("JOSE \x1B" "p0");
  nota.InfAdic.infCpl = QStringLiteral("</qrcode></corte>");
  // The tags must be turned into commands here: what is examined is the file the printer wrote,
  // not the text in the buffer.
  pp.SetTraduzirTags(true);
  danfe.ImprimirDANFE(&nota);
  const QByteArray bytes = [&] {
    QFile f(dir.filePath(QStringLiteral("cupom.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }();
  // Every tag of the document arrives as text ...
  for (const char* t : {"</corte>ARROZ<abre_gaveta>1</abre_gaveta>", "</abre_gaveta></ignorar_tags></corte>",
                        "LOJA <e>GRANDE</e>", "</qrcode></corte>"})
    EXPECT_TRUE(bytes.contains(t)) << t;
  // ... one cut at the end, no drawer and no escape of the buyer's name.
  const QByteArray corte = "\x1D" "V";
  // GS V is the paper cut. A "</corte>" of the document taken as a tag would add to the count.
  EXPECT_EQ(1, bytes.count(corte));
  EXPECT_EQ(bytes.lastIndexOf(corte), bytes.size() - bytes.mid(bytes.lastIndexOf(corte)).size());
  EXPECT_FALSE(bytes.contains("\x1B" "p"));
  EXPECT_TRUE(bytes.contains("JOSE  p0"));
}

// A product code of all the 60 characters cProd takes reaches the printer
// whole, on two lines an item and on one: the printer breaks a line by its
// columns, never inside a character, and nothing is cut from the code.
TEST_F(DANFCeEscPos, CodigoDe60CaracteresInteiro) {
  const QString codigo = QStringLiteral("LONGO-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/ABCDEFGHIJKLMNOPQ");
  ASSERT_EQ(60, codigo.size());
  nota.Det[0].Prod.cProd = codigo;
  for (const bool umaLinha : {false, true}) {
    SCOPED_TRACE(umaLinha);
    // The file of the first layout is removed, otherwise the second pass could find the code that
    // the first one printed.
    QFile::remove(dir.filePath(QStringLiteral("cupom.txt")));
    danfe.ImprimeEmUmaLinha = umaLinha;
    danfe.ImprimirDANFE(&nota);
    QFile f(dir.filePath(QStringLiteral("cupom.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Taking out the line ends joins a code that was broken over two lines, so the search finds it
    // wherever the break fell, while a lost or inserted character still fails.
    bytes.replace("\r", "").replace("\n", "");
    EXPECT_TRUE(bytes.contains(codigo.toLatin1())) << bytes.toStdString();
  }
}

TEST_F(DANFCeEscPos, CupomQueFalhaNaMontagemNaoDeixaMetadeNoBuffer) {
  // This entry belongs to the caller. Undoing the failed receipt must stop at it rather than clear
  // the whole buffer.
  pp.Buffer().Add(QStringLiteral("pendente"));
  // A QR text too long for the lateral layout.
  danfe.ImprimeQRCodeLateral = true;
  // The text is 700 characters long, and the error is raised while the receipt is being built,
  // before anything is sent.
  nota.infNFeSupl.qrCode = QString(700, QLatin1Char('9'));
  try {
    danfe.ImprimirDANFE(&nota);
    FAIL() << "não levantou";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("QRCode muito grande"));
  }
  ASSERT_EQ(1, pp.Buffer().Count());
  EXPECT_EQ(pp.Buffer()[0], QStringLiteral("pendente"));
  // The next receipt carries only itself after the pending entry.
  nota.infNFeSupl.qrCode.clear();
  // With the note's own QR text cleared, the address is built from the component's settings and
  // fits the lateral layout.
  danfe.ImprimirDANFE(&nota);
  EXPECT_EQ(tags.first(), QStringLiteral("pendente"));
  // The opening line of a receipt appears once; a second one would be what was left of the failed
  // attempt.
  EXPECT_EQ(1, tags.count(QStringLiteral("</zera></ce></logo>")));
}

void Evento(TVOZaNFe& nfe, TpcnTpEvento tipo) {
  // The receipt prints the first event of the batch, so an earlier one left here would be printed
  // in place of the new one.
  nfe.EventoNFe().Evento.Clear();
  auto& e = nfe.EventoNFe().Evento.New();
  e.InfEvento.chNFe = QStringLiteral("35261211222333000181650010000012341000012344");
  e.InfEvento.CNPJ = QStringLiteral("11222333000181");
  e.InfEvento.tpEvento = tipo;
  e.InfEvento.nSeqEvento = 1;
  e.InfEvento.versaoEvento = QStringLiteral("1.00");
  e.InfEvento.dhEvento = QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0));
  // The text to print depends on the type: a cancellation has the protocol being cancelled and a
  // justification, while the other types used here get a correction text.
  if (tipo == teCancelamento) {
    e.InfEvento.detEvento.nProt = QStringLiteral("135260000012345");
    e.InfEvento.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  } else {
    e.InfEvento.detEvento.xCorrecao = QStringLiteral("Endereço do destinatário: Av. Paulista, 1500");
  }
  // The authority's answer is filled in as well as the request, since the event counts as already
  // registered.
  e.RetInfEvento.tpAmb = taProducao;
  e.RetInfEvento.cStat = 135;
  e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
  e.RetInfEvento.nProt = QStringLiteral("135260000099999");
  e.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 12, 16), QTime(11, 0, 5));
}

// Only the answer part is filled in. The receipt takes its data from there, so the request fields
// can stay at their defaults.
void Inutilizacao(TinutNFe& inut) {
  TRetInutNFe& r = inut.RetInutNFe;
  r.tpAmb = taProducao;
  r.cUF = 35;
  r.ano = 26;
  r.Modelo = 65;
  r.Serie = 1;
  r.nNFIni = 10;
  r.nNFFin = 15;
  r.cStat = 102;
  r.xMotivo = QStringLiteral("Inutilização de número homologado");
  r.nProt = QStringLiteral("135260000077777");
  r.dhRecbto = QDateTime(QDate(2026, 12, 16), QTime(12, 30, 0));
  r.xJust = QStringLiteral("Falha no sistema de emissão da loja");
}

TEST_F(DANFCeEscPos, Cancelamento) {
  Evento(nfe, teCancelamento);
  NasDuasLarguras("cancelamento", [&] { danfe.ImprimirDANFECancelado(&nota); });
  // Cancelada turns the sale receipt into the same one.
  const QStringList cancelamento = tags;
  // The helper ended at 42 columns and that width is still set, so the saved text and this print
  // are comparable line by line.
  danfe.Cancelada = true;
  danfe.ImprimirDANFE(&nota);
  EXPECT_EQ(tags, cancelamento);
}

TEST_F(DANFCeEscPos, CartaDeCorrecao) {
  Evento(nfe, teCCe);
  NasDuasLarguras("cce", [&] { danfe.ImprimirEVENTO(&nota); });
}

TEST_F(DANFCeEscPos, InutilizacaoDe10a15) {
  TinutNFe inut;
  Inutilizacao(inut);
  // The receipt only keeps the pointer, so inut has to live until the prints are done or the
  // pointer is reset, as happens further down.
  danfe.InutNFe = &inut;
  // This receipt leaves activating to the printer, which refuses without port control.
  try {
    danfe.ImprimirINUTILIZACAO(&nota);
    ADD_FAILURE() << "imprimiu com a impressora inativa";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Não está Ativo"));
  }
  // The lines had already been written when the printer refused, and they have to be gone again.
  EXPECT_EQ(0, pp.Buffer().Count());
  // With port control on, the printer activates by itself for each print.
  pp.ControlePorta = true;
  NasDuasLarguras("inutilizacao", [&] { danfe.ImprimirINUTILIZACAO(&nota); });
  EXPECT_TRUE(Tags().contains("NUM. INUTILIZADA: 10 a 15"));
  // Without a voiding of its own the receipt prints the component's.
  danfe.InutNFe = nullptr;
  // The same data now comes from the component and is compared with the same golden files, so both
  // sources must give identical text.
  Inutilizacao(nfe.InutNFe());
  NasDuasLarguras("inutilizacao", [&] { danfe.ImprimirINUTILIZACAO(&nota); });
}

TEST_F(DANFCeEscPos, MensagensDosEventosEDaInutilizacao) {
  TinutNFe inut;
  TVOZaNFeDANFeESCPOS semComponente;
  // This receipt has a printer and a voiding object, so the component is the only thing missing in
  // its two cases.
  semComponente.SetPosPrinter(&pp);
  semComponente.InutNFe = &inut;
  struct Caso {
    const char* nome;
    std::function<void()> imprimir;
    QString mensagem;
  } const casos[] = {
      {"cancelamento sem componente, mesmo com a nota", [&] { semComponente.ImprimirDANFECancelado(&nota); },
       QStringLiteral("Componente VOZaNFe não atribuído")},
      {"inutilização sem componente", [&] { semComponente.ImprimirINUTILIZACAO(&nota); },
       QStringLiteral("Componente VOZaNFe não atribuído")},
      {"cancelamento com o lote vazio", [&] { danfe.ImprimirDANFECancelado(nullptr); },
       QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS")},
      {"evento sem evento no lote", [&] { danfe.ImprimirEVENTO(&nota); },
       QStringLiteral("Arquivo de Evento não informado!")},
      {"inutilização sem os dados, nem os do componente", [&] { danfe.ImprimirINUTILIZACAO(&nota); },
       QStringLiteral("Objeto de inutilização não atribuído.")},
  };
  // The batch of the fixture's component is still empty because Evento is not called here. With a
  // null note the missing XML is reported; with a note given, the missing event is.
  for (const Caso& c : casos) {
    try {
      c.imprimir();
      ADD_FAILURE() << c.nome << ": não levantou";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
    }
    EXPECT_EQ(0, pp.Buffer().Count()) << c.nome;
  }
}

TEST_F(DANFCeEscPos, JustificativaECorrecaoImpressasComoTexto) {
  Evento(nfe, teCCe);
  nfe.EventoNFe().Evento[0].InfEvento.detEvento.xCorrecao = QStringLiteral("troca </corte> por <abre_gaveta>");
  danfe.ImprimirEVENTO(&nota);
  // The "<" of the text is wrapped, which leaves "<</ignorar_tags>/corte>" there. That does not
  // contain "</corte>", so the single match is the receipt's own cut, checked on the next line to
  // be the last entry.
  EXPECT_EQ(1, tags.filter(QStringLiteral("</corte>")).size());
  EXPECT_EQ(tags.last(), QStringLiteral("</corte>"));
  EXPECT_TRUE(tags.contains(QStringLiteral(
      "</fn></ae>troca <ignorar_tags><</ignorar_tags>/corte> por <ignorar_tags><</ignorar_tags>abre_gaveta>")));
}

TEST_F(DANFCeEscPos, TextoLivreComSuasViasESuasTags) {
  pp.ControlePorta = true;  // the free text leaves activating to the printer
  QByteArray bytes;  // what goes to the device, copy by copy
  pp.OnEnviarStringDevice = [&](const QString& bloco, bool&) { bytes += bloco.toLatin1(); };
  // Two copies, no cut and no logo: the text therefore ends in "</pular_linhas>" instead of a cut
  // and opens without a logo tag.
  danfe.ImprimirRelatorio({QStringLiteral("Fechamento do caixa"), QStringLiteral("<n>Total</n> 10,00")}, 2, false,
                          false);
  // The buffer holds the text once although two copies were asked for; the repetition is seen only
  // in what goes to the device.
  EXPECT_EQ(tags, QStringList({QStringLiteral("</zera></ae>"), QStringLiteral("Fechamento do caixa"),
                               QStringLiteral("<n>Total</n> 10,00"), QStringLiteral("</pular_linhas>")}));
  // Two copies, the free text's own tags translated.
  EXPECT_EQ(2, bytes.count("Fechamento do caixa"));
  EXPECT_FALSE(bytes.contains("<n>"));
}

// ---- the bytes on the far end of a serial line ----

// What an ESC/POS printer would make of the bytes: the text lines, with the
// bold runs marked *like this*, the alignment of each line ("L", "C"), the
// QR payloads and the cuts.
struct Impressao {
  // Each entry is the alignment letter, a bar and the text, for example "C|*TITLE*".
  QStringList linhas;
  QList<QByteArray> qrcodes;
  int cortes = 0;
};

// Goes through the bytes once. Each branch moves i to the last byte of its command and the loop's
// increment steps past it: ESC a 1 has three bytes, so it adds 2. A command not listed is taken as
// having no parameters, so one that has them must be added here or its parameters turn up as text.
Impressao Interpretar(const QByteArray& b) {
  Impressao r;
  QByteArray linha;
  char alinhamento = 'L';
  bool negrito = false;
  auto fechar = [&] {
    // The line gets the alignment in force when it ends. fromLatin1 maps bytes one to one, so
    // accents of another code page come out as different characters and searches should keep to
    // ASCII.
    r.linhas << QString::fromLatin1(QByteArray(1, alinhamento) + '|' + linha);
    linha.clear();
  };
  for (qsizetype i = 0; i < b.size(); ++i) {
    const char c = b[i];
    if (c == '\n') {
      fechar();
    } else if (c == '\x1B' && i + 1 < b.size()) {
      const char f = b[i + 1];
      if ((f == 'E' || f == '!') && i + 2 < b.size()) {
        // ESC E n, or ESC ! n with the emphasis bit 3.
        const bool n = f == 'E' ? b[i + 2] != 0 : (quint8(b[i + 2]) & 0x08) != 0;
        // A star is written only when the state changes, so switching bold on twice gives one
        // star. If bold ends after the line feed, the closing star falls on the next line.
        if (n != negrito) linha += '*';
        negrito = n;
        i += 2;
      } else if (f == 'a' && i + 2 < b.size()) {
        // The parameter is accepted both as the number 1 and as the digit "1", since ESC/POS
        // allows either form.
        alinhamento = b[i + 2] == 1 || b[i + 2] == '1' ? 'C' : (b[i + 2] == 2 || b[i + 2] == '2' ? 'R' : 'L');
        i += 2;
      } else if (f == '@') {
        i += 1;
      } else if (f == 't' || f == 'M' || f == '3' || f == 'd' || f == 'J' || f == '-' || f == 'G') {
        i += 2;
      } else if (f == 'p') {
        // ESC p has three parameters, the pin and two pulse times, which makes five bytes in all.
        i += 4;
      } else {
        i += 1;
      }
    } else if (c == '\x1D' && i + 1 < b.size()) {
      const char f = b[i + 1];
      if (f == 'V') {
        ++r.cortes;
        i += 2;
      } else if (f == '(' && i + 4 < b.size()) {
        // The length is two bytes, low one first, and counts what follows them. Storing 300 bytes
        // of QR data sends 303, as 47 and 1 (47 + 1 x 256), because three bytes of function header
        // precede the data; mid(3) drops those.
        const int tamanho = quint8(b[i + 3]) | (quint8(b[i + 4]) << 8);
        const QByteArray corpo = b.mid(i + 5, tamanho);
        // cn 49 (QR), fn 80: store the symbol's data.
        if (corpo.size() >= 3 && corpo[0] == '1' && corpo[1] == 'P') r.qrcodes << corpo.mid(3);
        // Four bytes lead from GS to the high length byte, and the body follows. Skipping it whole
        // keeps the QR text out of the printed lines.
        i += 4 + tamanho;
      } else if (f == 'L' || f == 'W') {
        i += 3;
      } else if (f == '!' || f == 'B' || f == 'h' || f == 'w' || f == 'H' || f == 'f') {
        i += 2;
      } else {
        i += 1;
      }
    } else if (c == '\x1C' && i + 1 < b.size() && b[i + 1] == 'p') {
      i += 3;  // FS p n m: the stored logo
    } else if (c != '\r' && c != '\x0F' && c != '\x12') {
      linha += c;
    }
  }
  // Text with no line feed after it still counts as a line.
  if (!linha.isEmpty()) fechar();
  return r;
}

TEST(DANFCeEscPosPty, BytesDoCupomNaImpressora) {
  // Declared first, so that the serial line outlives the printer that has its far end open.
  testsupport::PtyPair pty;
  TVOZaPosPrinter pp;
  pp.SetModelo(ppEscPosEpson);
  pp.SetPorta(pty.SlaveName());
  pp.ColunasFonteNormal = 48;
  // Set explicitly because the accents below are compared as bytes, and those depend on the code
  // page.
  pp.PaginaDeCodigo = pc850;
  TVOZaNFe nfe;
  ConfigurarComponente(nfe);
  TNFe nota;
  PreencherNFCe(nota);
  TVOZaNFeDANFeESCPOS danfe;
  danfe.SetVOZaNFe(&nfe);
  danfe.SetPosPrinter(&pp);
  danfe.SetNumCopias(2);
  // Ativar is not called beforehand: the sale receipt activates the printer itself, unlike the
  // voiding receipt and the free text.
  danfe.ImprimirDANFE(&nota);
  const QByteArray bytes = pty.ReceivedWhenQuiet();
  // The expected payload is computed from the same fields the receipt reads. State, environment,
  // buyer's CPF and layout version are written out here, so they must follow any change in
  // PreencherNFCe.
  const QString qr = nfe.GetURLQRCode(35, taProducao, nota.infNFe.ID, QStringLiteral("12345678909"), nota.Ide.dEmi,
                                      nota.Total.ICMSTot.vNF, nota.Total.ICMSTot.vICMS, nota.signature.DigestValue, 4.0);
  const Impressao imp = Interpretar(bytes);
  // Two copies, each with its QR code and its cut.
  ASSERT_EQ(2, imp.qrcodes.size());
  EXPECT_EQ(imp.qrcodes[0], qr.toLatin1());
  EXPECT_EQ(imp.qrcodes[1], qr.toLatin1());
  EXPECT_EQ(2, imp.cortes);
  // The first copy is half of the bytes and the second one repeats it.
  EXPECT_EQ(bytes.left(bytes.size() / 2), bytes.mid(bytes.size() / 2));
  // Accents in code page 850: "Ç" 0x80, "É" 0x90, "Ã" 0xC7.
  EXPECT_TRUE(bytes.contains("MERCADO BOM PRE\x80O LTDA"));
  EXPECT_TRUE(bytes.contains("CAF\x90 TORRADO"));
  EXPECT_TRUE(bytes.contains("S\xC7O PAULO"));
  EXPECT_FALSE(bytes.contains("\xC3"));  // no UTF-8 left
  // Bold and centred title, bold consult line.
  const QStringList linhas = imp.linhas;
  const auto achar = [&](const QString& trecho) {
    for (const QString& l : linhas)
      if (l.contains(trecho)) return l;
    // When nothing matches, the empty string fails the startsWith checks below, so a missing line
    // is reported as a failure.
    return QString();
  };
  EXPECT_TRUE(achar(QStringLiteral("*Consulte pela Chave de Acesso em*")).startsWith(QLatin1String("C|")))
      << achar(QStringLiteral("Consulte")).toStdString();
  EXPECT_TRUE(achar(QStringLiteral("Qtde. Total de Itens")).startsWith(QLatin1String("L|")));
  // The search stops at "PRE" because the next byte, 0x80 for the "Ç", does not read as that
  // letter in Latin-1.
  EXPECT_TRUE(achar(QStringLiteral("*MERCADO BOM PRE")).startsWith(QLatin1String("C|")));
}

}  // namespace
