// The movement of a sale: lines, CFOP and tax checks per kind of document,
// taxes and totals; the numbering of NF-e and NFC-e with the series locked
// against a second station; saving, loading, cancelling and finishing, and
// the stock the triggers move with the situation.

#include "documents/MovimentacaoTeste.h"

#include "core/uClassErrors.h"
#include "dfe/uValidarChave.h"

#include <QtCore/QThread>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>

namespace {

using movimentacaoteste::Moeda;

class MovimentacaoVenda : public movimentacaoteste::BancoMovimentacao {};

TEST_F(MovimentacaoVenda, RecusasEAceitesPorTipoDeDocumento) {
  // 1 without any CST; 2 without the IPI CST; 3 without its NFC-e CFOP;
  // 4 and 5 coupon products of aliquots with and without "F"; 6 of an aliquot
  // whose row names the CFOP.
  Produto(1, QStringLiteral("SEM CST"));
  Fiscal(2, "SEM IPI", "cstICMS, cstPIS, cstCOFINS", "'00', '01', '01'");
  Fiscal(3, "SEM CFOP", "cstICMS, cstPIS, cstCOFINS, cstIPI", "'00', '01', '01', '53'");
  Exec("INSERT INTO aliquotas (codAliquota, descricao, codCfop) VALUES ('F1', 'SUBST', NULL), ('T18', '18%', NULL), "
       "('T07', '7%', '5933')");
  Fiscal(4, "ST", "cstICMS, cstPIS, cstCOFINS, cstIPI, codAliquota", "'60', '01', '01', '53', 'F1'");
  Fiscal(5, "TRIB", "cstICMS, cstPIS, cstCOFINS, cstIPI, codAliquota", "'00', '01', '01', '53', 'T18'");
  Fiscal(6, "SETE", "cstICMS, cstPIS, cstCOFINS, cstIPI, codAliquota", "'00', '01', '01', '53', 'T07'");
  struct Caso {
    int produto;
    TTipoNota tipo;
    bool spedA;
    const char* esperado;  // the CFOP of the line, or the refusal
  } casos[] = {
      {1, TTipoNota::tnVB, false, "5102"},
      {1, TTipoNota::tnNFe, false, "Informe o CST ICMS do produto 1 - SEM CST"},
      {2, TTipoNota::tnVB, true, "Informe o CST IPI do produto 2 - SEM IPI"},
      {2, TTipoNota::tnVB, false, "5102"},
      {3, TTipoNota::tnNFCe, true, "Informe o CFOP para NFC-e/CF-e do produto 3 - SEM CFOP"},
      {3, TTipoNota::tnNFe, true, "5102"},
      {4, TTipoNota::tnCF, true, "5405"},
      {5, TTipoNota::tnCF, true, "5102"},
      {6, TTipoNota::tnCF, true, "5933"},
  };
  for (const Caso& c : casos) {
    Config("InfoGeral", "ObrigadoSPEDA", c.spedA ? "True" : "False");
    venda.Itens.Clear();
    Linha(c.produto, "1", "10");
    auto b = Blo();
    const TReturnBoolean r = b->SetVenda(&venda, c.tipo);
    const QString visto = r.HasError ? r.Mensage : b->Registro().Itens.First()->CodCfop;
    EXPECT_EQ(visto, QString::fromUtf8(c.esperado)) << c.produto << " " << int(c.tipo);
    if (r.HasError) {
      // The refused movement is cleared.
      EXPECT_EQ(b->Registro().TpNota, "-");
      EXPECT_EQ(b->Registro().Itens.Count(), 0);
    } else if (c.tipo == TTipoNota::tnCF) {
      EXPECT_FALSE(b->Registro().Itens.First()->CodAliquota.isEmpty());
    }
  }
}

TEST_F(MovimentacaoVenda, ServicosECanceladasFicamForaEQuantidadeZeroRecusa) {
  Tributado(1);
  Linha(1, "1", "10", "S");
  Linha(1, "2", "10", "P", "S");
  auto b = Blo();
  const TReturnBoolean r = b->SetVenda(&venda, TTipoNota::tnNFCe);
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(b->Registro().Itens.Count(), 0);
  EXPECT_EQ(b->Registro().TotalLiquido, Currency());

  Linha(1, "0", "10");
  try {
    b->SetVenda(&venda, TTipoNota::tnNFCe);
    ADD_FAILURE() << "quantidade zero aceita";
  } catch (const EParamError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "A quantidade deve ser maior que zero.");
  }
  EXPECT_THROW(b->SetVenda(nullptr, TTipoNota::tnNFCe), EParamError);
  EXPECT_THROW(TMovimentacaoBlo{QSqlDatabase()}, EParamError);
}

TEST_F(MovimentacaoVenda, CabecalhoDoClienteEInformacaoComplementar) {
  Tributado(1);
  Linha(1, "1", "10");
  cliente.ForceId(20);
  cliente.SetCpfcnpj(QStringLiteral("11222333000181"));
  cliente.SetRazaosocial(QStringLiteral("MERCADO BOM PREÇO LTDA"));
  cliente.SetTipo(QStringLiteral("J"));
  cliente.SetRgie(QStringLiteral("110042490114"));
  cliente.SetUf(QStringLiteral("SP"));
  venda.IdVenda = 77;
  Empresa.CRT = 1;
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnNFe).HasError);
  const TMovimentacao& m = b->Registro();
  EXPECT_EQ(m.InfCpl, QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\n"
                                     "DOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS."));
  EXPECT_EQ(m.IdPessoa, 20);
  EXPECT_EQ(m.NomePessoa, "MERCADO BOM PREÇO LTDA");
  EXPECT_EQ(m.Rgie, "110042490114");
  EXPECT_EQ(m.IdVenda, 77);
  EXPECT_EQ(m.IdOperador, 1);
  EXPECT_EQ(m.DtEmissao, agora.date());
  EXPECT_EQ(m.TpNota, "NFe");
  EXPECT_EQ(m.Uuid.size(), 36);
  EXPECT_EQ(b->Tipo(), TTipoNota::tnNFe);
  b->Registro().TpNota = QStringLiteral("nfe");
  EXPECT_FALSE(b->Tipo().has_value());

  // A person who is not a company keeps no registration; the sale's note wins.
  cliente.SetTipo(QStringLiteral("F"));
  venda.Obs = QStringLiteral("Mesa 4");
  b->Clear();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnNFe).HasError);
  EXPECT_TRUE(b->Registro().Rgie.isEmpty());
  EXPECT_EQ(b->Registro().InfCpl, "Mesa 4");
}

TEST_F(MovimentacaoVenda, ImpostosDasLinhasETotais) {
  Tributado(1);
  Exec("UPDATE produtos SET cstIPI = '50', pIPI = 10 WHERE idProduto = 1");
  Fiscal(2, "ISENTO", "cstICMS, cstPIS, cstCOFINS, cstIPI, pICMS, codCfop", "'40', '07', '07', '53', 18, '5102'");
  TItemVendaDto* a = Linha(1, "2", "10");
  a->VDesconto = Moeda("1");
  a->VAcrescimo = Moeda("0.5");
  a->VJuros = Moeda("0.1");
  a->PesoBruto = Moeda("1.5");
  Linha(2, "1", "5");
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnNFe).HasError);
  const TMovimentacao& m = b->Registro();
  ASSERT_EQ(m.Itens.Count(), 2);
  const TItemMovimentacaoDto& l = *m.Itens.GetObject(0);
  // ICMS base 20 + 0.60 - 1 = 19.60; PIS and COFINS on 20 - 1; IPI 10 % of 19.
  EXPECT_EQ(l.Subtotal, Moeda("20"));
  EXPECT_EQ(l.ValOutrasDespesas, Moeda("0.6"));
  EXPECT_EQ(l.BcIcms, Moeda("19.6"));
  EXPECT_EQ(l.VIcms, Moeda("3.53"));
  EXPECT_EQ(l.BcPis, Moeda("19"));
  EXPECT_EQ(l.VPis, Moeda("0.31"));
  EXPECT_EQ(l.VCofins, Moeda("1.44"));
  EXPECT_EQ(l.BcIpi, Moeda("19"));
  EXPECT_EQ(l.VIpi, Moeda("1.9"));
  // CST 40 does not take an ICMS base; CST 07 no PIS base.
  const TItemMovimentacaoDto& isento = *m.Itens.GetObject(1);
  EXPECT_EQ(isento.BcIcms, Currency());
  EXPECT_EQ(isento.BcPis, Currency());
  EXPECT_EQ(m.TotalBruto, Moeda("25"));
  EXPECT_EQ(m.TotalLiquido, Moeda("20") - Moeda("1") + Moeda("0.6") + Moeda("1.9") + Moeda("5"));
  EXPECT_EQ(m.ValDesconto, Moeda("1"));
  EXPECT_EQ(m.BcIcms, Moeda("19.6"));
  EXPECT_EQ(m.PesoBruto, Moeda("3"));
}

// A line's freight and insurance enter its ICMS base with its other costs
// and discount, and the header's freight, insurance and net total are the
// sums of the lines that are not cancelled: the note is the sum of its lines.
TEST_F(MovimentacaoVenda, FreteESeguroDasLinhasEntramNaBaseENosTotais) {
  Tributado(1);
  auto b = Blo();
  b->SetTipo(TTipoNota::tnNFe);
  const auto linha = [&](const char* frete, const char* seguro, const char* cancelado) {
    auto i = std::make_unique<TItemMovimentacaoDto>();
    i->IdProduto = 1;
    i->Qtde = Moeda("3");
    i->ValUn = Moeda("10");
    i->ValDesconto = Moeda("1.5");
    i->ValOutrasDespesas = Moeda("0.9");
    i->ValFrete = Moeda(frete);
    i->ValSeguro = Moeda(seguro);
    i->Cancelado = QString::fromLatin1(cancelado);
    const TReturnInteger r = b->AddItem(std::move(i));
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  };
  linha("2", "0.5", "N");
  linha("7", "3", "S");  // cancelled: counted nowhere
  const TMovimentacao& m = b->Registro();
  const TItemMovimentacaoDto& l = *m.Itens.GetObject(0);
  // 30 - 1.50 + 0.90 + 2.00 + 0.50.
  EXPECT_EQ(l.BcIcms, Moeda("31.9"));
  EXPECT_EQ(l.VIcms, Moeda("5.74"));
  EXPECT_EQ(m.BcIcms, Moeda("31.9"));
  EXPECT_EQ(m.ValFrete, Moeda("2"));
  EXPECT_EQ(m.ValSeguro, Moeda("0.5"));
  EXPECT_EQ(m.ValOutrasDespesas, Moeda("0.9"));
  EXPECT_EQ(m.TotalBruto, Moeda("30"));
  EXPECT_EQ(m.TotalLiquido, Moeda("31.9"));
}

// A note of entry (a purchase typed by hand, a return of a sale) is taxed
// as the product is bought, an exit as it is sold; a product without an
// entry code is refused for entries only, naming the entry code.
TEST_F(MovimentacaoVenda, EntradaTomaOsCodigosDeEntradaDoProdutoESaidaOsDeVenda) {
  Fiscal(1, "CIMENTO",
         "cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS, cstIPI, cstICMSEnt, pICMSEnt, cstPISEnt, pPISEnt, "
         "cstCOFINSEnt, pCOFINSEnt, cstIPIEnt",
         "'000', 18, '01', 1.65, '01', 7.6, '53', '020', 12, '50', 1.65, '50', 7.6, '49'");
  Fiscal(2, "SO VENDA", "cstICMS, cstPIS, cstCOFINS, cstIPI", "'000', '01', '01', '53'");
  Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('1202', 'DEVOLUCAO DE VENDA', 1)");
  struct Caso {
    TModoMov modo;
    int produto;
    const char* esperado;  // CSTs ICMS/PIS/COFINS/IPI, ICMS rate and value, or the refusal
  } casos[] = {
      {TModoMov::mmEntrada, 1, "020|50|50|49|12,00|2,40"},
      {TModoMov::mmSaida, 1, "000|01|01|53|18,00|3,60"},
      {TModoMov::mmSaida, 2, "000|01|01|53|0,00|0,00"},
      {TModoMov::mmEntrada, 2, "Informe o CST ICMS de entrada do produto 2 - SO VENDA"},
  };
  Config("InfoGeral", "ObrigadoSPEDA", "True");
  for (const Caso& c : casos) {
    auto b = Blo();
    b->SetTipo(TTipoNota::tnNFe);
    b->SetModo(c.modo);
    auto i = std::make_unique<TItemMovimentacaoDto>();
    i->IdProduto = c.produto;
    i->Qtde = Moeda("2");
    i->ValUn = Moeda("10");
    i->CodCfop = c.modo == TModoMov::mmEntrada ? QStringLiteral("1202") : QStringLiteral("5102");
    const TReturnInteger r = b->AddItem(std::move(i));
    QString visto = r.Mensage;
    if (!r.HasError) {
      const TItemMovimentacaoDto& l = *b->Registro().Itens.GetObject(0);
      visto = QStringList{l.CstIcms, l.CstPis, l.CstCofins, l.CstIpi, l.PIcms.ToString(), l.VIcms.ToString()}.join('|');
    }
    EXPECT_EQ(visto, QString::fromUtf8(c.esperado)) << int(c.modo) << " " << c.produto;
  }

  // Saved, the return keeps the entry codes.
  Exec("INSERT INTO aidfs (especie, serie, aidf, numFinal, ultimoNumero) VALUES ('NFe', '1', 'NFe', 999, 0)");
  auto b = Blo();
  b->SetTipo(TTipoNota::tnNFe);
  b->SetModo(TModoMov::mmEntrada);
  b->SetFinNFe(4);
  b->Registro().DtEmissao = agora.date();
  b->Registro().HrEmissao = agora.time();
  auto i = std::make_unique<TItemMovimentacaoDto>();
  i->IdProduto = 1;
  i->Qtde = Moeda("2");
  i->ValUn = Moeda("10");
  i->CodCfop = QStringLiteral("1202");
  ASSERT_FALSE(b->AddItem(std::move(i)).HasError);
  b->Registro().StMov = QStringLiteral("M");
  const TReturnBoolean g = b->Gravar();
  ASSERT_FALSE(g.HasError) << g.Mensage.toStdString();
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', m.modoMov, i.codCfop, i.cstICMS, i.cstPIS, i.cstCOFINS, i.cstIPI, i.bcPIS, "
                  "i.vPIS) FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao)"),
            "E|1202|020|50|50|49|20.00|0.33");

  // Lines taxed for a sale, the note turned into an entry afterwards: refused, nothing stored.
  auto trocada = Blo();
  trocada->SetTipo(TTipoNota::tnNFe);
  trocada->SetModo(TModoMov::mmSaida);
  trocada->Registro().DtEmissao = agora.date();
  auto l = std::make_unique<TItemMovimentacaoDto>();
  l->IdProduto = 1;
  l->Qtde = Moeda("1");
  l->ValUn = Moeda("10");
  ASSERT_FALSE(trocada->AddItem(std::move(l)).HasError);
  trocada->SetModo(TModoMov::mmEntrada);
  const TReturnBoolean recusada = trocada->Gravar();
  EXPECT_TRUE(recusada.HasError);
  EXPECT_EQ(recusada.Mensage, QString::fromUtf8("Os impostos dos itens foram calculados para uma nota "
                                                "de saída. Informe se a nota é de entrada ou de saída antes de incluir "
                                                "os itens."));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "1");
}

// A note is stored with the lines it was built with or not at all: an entry
// note of products that have no entry codes (registered before the program
// read them) is neither saved, numbered nor issued, and the refusal names
// every refused product and the product tab where the codes are filled.  A
// note with no line left is refused the same way; once the codes are
// filled, the same note is stored whole.
TEST_F(MovimentacaoVenda, UmaNotaCujosItensForamRecusadosNaoEGravadaNemNumerada) {
  Fiscal(1, "CIMENTO", "cstICMS, cstPIS, cstCOFINS, cstIPI", "'000', '01', '01', '53'");
  Fiscal(2, "AREIA", "cstICMS, cstPIS, cstCOFINS, cstIPI", "'000', '01', '01', '53'");
  Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('1202', 'DEVOLUCAO DE VENDA', 1)");
  Exec("INSERT INTO aidfs (especie, serie, aidf, numFinal, ultimoNumero) VALUES ('NFe', '1', 'NFe', 999, 102)");
  Config("InfoGeral", "ObrigadoSPEDA", "True");
  const auto nota = [this](std::initializer_list<int> produtos) {
    auto b = Blo();
    b->SetTipo(TTipoNota::tnNFe);
    b->SetModo(TModoMov::mmEntrada);
    b->SetFinNFe(1);
    b->Registro().DtEmissao = agora.date();
    b->Registro().HrEmissao = agora.time();
    b->Registro().StMov = QStringLiteral("E");
    for (const int p : produtos) {
      auto i = std::make_unique<TItemMovimentacaoDto>();
      i->IdProduto = p;
      i->Qtde = Moeda("2");
      i->ValUn = Moeda("10");
      i->CodCfop = QStringLiteral("1202");
      b->AddItem(std::move(i));
    }
    return b;
  };
  const auto nadaGravado = [this] {
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "0");
    EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs WHERE especie = 'NFe'"), "102");
  };
  {
    auto b = nota({1, 2});
    const TReturnBoolean g = b->Gravar();
    ASSERT_TRUE(g.HasError);
    EXPECT_TRUE(g.Mensage.contains(QStringLiteral("A nota não foi gravada nem numerada: 2 item(ns) foram recusados."))) << g.Mensage.toStdString();
    EXPECT_TRUE(g.Mensage.contains(QStringLiteral("Informe o CST ICMS de entrada do produto 1 - CIMENTO")));
    EXPECT_TRUE(g.Mensage.contains(QStringLiteral("Informe o CST ICMS de entrada do produto 2 - AREIA")));
    EXPECT_TRUE(g.Mensage.contains(QStringLiteral("(aba \"Imp. Entrada\")")));
    EXPECT_TRUE(b->Registro().ChaveNfe.isEmpty());
    nadaGravado();
  }
  // One line taken and one refused: still nothing, the note is not short of a line.
  Exec("UPDATE produtos SET cstICMSEnt = '020', cstPISEnt = '50', cstCOFINSEnt = '50', cstIPIEnt = '49' WHERE idProduto = 1");
  {
    auto b = nota({1, 2});
    ASSERT_EQ(b->Registro().Itens.Count(), 1);
    const TReturnBoolean g = b->Gravar();
    ASSERT_TRUE(g.HasError);
    EXPECT_TRUE(g.Mensage.contains(QStringLiteral("1 item(ns) foram recusados"))) << g.Mensage.toStdString();
    EXPECT_FALSE(g.Mensage.contains(QStringLiteral("CIMENTO")));
    nadaGravado();
  }
  // No line at all, or only cancelled ones.
  {
    auto b = nota({});
    const TReturnBoolean g = b->Gravar();
    EXPECT_TRUE(g.HasError);
    EXPECT_TRUE(g.Mensage.contains(QStringLiteral("A nota não tem itens: nada foi gravado nem numerado."))) << g.Mensage.toStdString();
    auto c = nota({1});
    c->Registro().Itens.GetObject(0)->Cancelado = QStringLiteral("S");
    EXPECT_TRUE(c->Gravar().HasError);
    nadaGravado();
  }
  // The codes filled, the note is stored with both lines and its number.
  Exec("UPDATE produtos SET cstICMSEnt = '020', cstPISEnt = '50', cstCOFINSEnt = '50', cstIPIEnt = '49' WHERE idProduto = 2");
  auto b = nota({1, 2});
  const TReturnBoolean g = b->Gravar();
  ASSERT_FALSE(g.HasError) << g.Mensage.toStdString();
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', m.numNF, m.stMov, COUNT(i.idMovimentacaoItem)) FROM movimentacao AS m JOIN "
                  "itens AS i ON (i.idMovimentacao = m.idMovimentacao) GROUP BY m.idMovimentacao"),
            "103|E|2");
}

// The sale's freight is spread over its goods by their value to the cent,
// the last taking the rest (a service line takes none); the surcharge stays
// in the other expenses, where notes take it from, and its own column says
// how much of them it is, but not on a coupon, whose grouping into a note
// adds both columns.
TEST_F(MovimentacaoVenda, FreteEAcrescimoDaVendaNasLinhas) {
  Tributado(1);
  Linha(1, "1", "10")->VAcrRateio = Moeda("0.5");
  Linha(1, "1", "10", "S");
  Linha(1, "2", "5")->VAcrescimo = Moeda("0.25");
  Linha(1, "1", "10");
  venda.Frete = Moeda("10");
  struct Caso {
    TTipoNota tipo;
    const char* acrescimo;
  };
  for (const Caso& c : {Caso{TTipoNota::tnVB, "0.75"}, Caso{TTipoNota::tnNFe, "0.75"}, Caso{TTipoNota::tnNFCe, "0"}}) {
    SCOPED_TRACE(Codigo(c.tipo).toStdString());
    auto b = Blo();
    ASSERT_FALSE(b->SetVenda(&venda, c.tipo).HasError);
    const TMovimentacao& m = b->Registro();
    ASSERT_EQ(m.Itens.Count(), 3);
    QStringList linhas;
    for (const auto& i : m.Itens)
      linhas << QStringLiteral("%1 %2 %3").arg(i->ValFrete.ToString(2), i->ValOutrasDespesas.ToString(2),
                                               i->ValAcrescimo.ToString(2));
    const bool cupom = c.tipo == TTipoNota::tnNFCe;
    EXPECT_EQ(linhas, (QStringList{cupom ? "3,33 0,50 0,00" : "3,33 0,50 0,50",
                                   cupom ? "3,33 0,25 0,00" : "3,33 0,25 0,25", "3,34 0,00 0,00"}));
    EXPECT_EQ(m.ValFrete, Moeda("10"));
    EXPECT_EQ(m.ValAcrecimo, Moeda(c.acrescimo));
    EXPECT_EQ(m.ValOutrasDespesas, Moeda("0.75"));
    EXPECT_EQ(m.TotalBruto, Moeda("30"));
    EXPECT_EQ(m.TotalLiquido, Moeda("40.75"));
  }
}

// A small freight over many lines of one value: each share rounded up would
// pass it (8 x 0,0075 gives 0,01 each), so the lines take their running
// shares and none falls below zero; they add up to the freight.
TEST_F(MovimentacaoVenda, UmFretePequenoEmMuitasLinhasNaoDeixaParteNegativa) {
  Tributado(1);
  for (int i = 0; i < 8; ++i) Linha(1, "1", "10");
  venda.Frete = Moeda("0.06");
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnVB).HasError);
  QStringList partes;
  for (const auto& i : b->Registro().Itens) partes << i->ValFrete.ToString(2);
  EXPECT_EQ(partes, (QStringList{"0,01", "0,01", "0,00", "0,01", "0,01", "0,00", "0,01", "0,01"}));
  EXPECT_EQ(b->Registro().ValFrete, Moeda("0.06"));
}

class MovimentacaoNumeracao : public movimentacaoteste::BancoMovimentacao {
 protected:
  void Serie(const char* especie, const char* serie, int ultimo, int final_ = 99999999) {
    Exec(QStringLiteral("INSERT INTO aidfs (especie, serie, aidf, numFinal, ultimoNumero) VALUES ('%1', '%2', '%1', %3, %4)")
             .arg(QLatin1String(especie), QLatin1String(serie))
             .arg(final_)
             .arg(ultimo));
  }
};

TEST_F(MovimentacaoNumeracao, NFeTomaOProximoNumeroEUmaChaveValida) {
  Tributado(1);
  Linha(1, "1", "10");
  Serie("NFE", "2", 41);
  auto b = Blo();
  b->SetCodigoNumerico([] { return 4711u; });
  const TReturnBoolean r = GravarVenda(*b, TTipoNota::tnNFe);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  const TMovimentacao& m = b->Registro();
  EXPECT_EQ(m.NumNf, 42);
  EXPECT_EQ(m.Serie, "2");
  EXPECT_EQ(m.Especie, "NFE");
  EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs"), "42");
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' ', numNF, serie, especie, aidf, chaveNFe) FROM movimentacao"),
            "42 2 NFE NFE " + m.ChaveNfe);
  TValidaChaveNFe v(m.ChaveNfe, [] { return QDate(2026, 3, 14); });
  EXPECT_FALSE(v.GetResultado().HasError) << v.GetResultado().Mensage.toStdString();
  EXPECT_EQ(v.UF(), "35");
  EXPECT_EQ(v.Ano() + v.Mes(), "2603");
  EXPECT_EQ(v.Cnpj(), "11222333000181");
  EXPECT_EQ(v.Modelo(), "55");
  EXPECT_EQ(v.Serie(), "002");
  EXPECT_EQ(v.Numero(), 42);
  EXPECT_EQ(v.Tipo(), "1");
  EXPECT_EQ(v.CodAcesso(), "00004711");
}

TEST_F(MovimentacaoNumeracao, CodigoNumericoSorteadoNaoEADataEFicaNoMesmoMes) {
  Tributado(1);
  Linha(1, "1", "10");
  Serie("NFCE", "1", 0);
  QStringList codigos;
  for (int i = 0; i < 2; ++i) {
    auto b = Blo();
    ASSERT_FALSE(GravarVenda(*b, TTipoNota::tnNFCe).HasError);
    const QString chave = b->Registro().ChaveNfe;
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), "65");
    codigos << chave.mid(35, 8);
    EXPECT_NE(codigos.last(), "20260314");
    EXPECT_NE(codigos.last().toLongLong(), 0);
  }
  EXPECT_NE(codigos[0], codigos[1]);  // one in 10^8 of failing by chance

  // A stored key of the same month keeps its code when the number is given.
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnNFCe).HasError);
  b->Registro().NumNf = 5;
  b->Registro().Serie = QStringLiteral("1");
  b->Registro().ChaveNfe = QStringLiteral("35260311222333000181650010000000051") + codigos[0] + QStringLiteral("0");
  ASSERT_FALSE(b->Gravar().HasError);
  EXPECT_EQ(b->Registro().ChaveNfe.mid(35, 8), codigos[0]);
  EXPECT_EQ(b->Registro().ChaveNfe.mid(25, 9), "000000005");
}

TEST_F(MovimentacaoNumeracao, SerieEsgotadaPedeAAIDF) {
  Tributado(1);
  Linha(1, "1", "10");
  Serie("NFCE", "1", 500, 500);
  Serie("NFE", "1", 0);
  auto b = Blo();
  const TReturnBoolean r = GravarVenda(*b, TTipoNota::tnNFCe);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "Cadastre a AIDF NFCe");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "0");
}

// Two stations number the same series at once: the second waits on the
// series row until the first commits, and takes the next number.
TEST_F(MovimentacaoNumeracao, DuasEstacoesNaMesmaSerieTomamNumerosDiferentes) {
  Tributado(1);
  Serie("NFE", "1", 41);
  QSqlDatabase a = testsupport::OpenConnection(QStringLiteral("estacao_a"), db().name());
  ASSERT_TRUE(a.transaction());
  Linha(1, "1", "10");
  auto ba = Blo(a);
  ASSERT_FALSE(GravarVenda(*ba, TTipoNota::tnNFe).HasError);
  EXPECT_EQ(ba->Registro().NumNf, 42);

  std::atomic<int> numeroB{0};
  QString erroB;
  const QString banco = db().name();
  std::unique_ptr<QThread> estacaoB(QThread::create([&] {
    {
      QSqlDatabase c = testsupport::OpenConnection(QStringLiteral("estacao_b"), banco);
      c.transaction();
      TVendaDto v;
      auto* l = new TItemVendaDto();
      l->IdItem = 1;
      l->IdProduto = 1;
      l->Qtde = Currency(1);
      l->ValUn = Currency(10);
      l->Tipo = QStringLiteral("P");
      v.Itens.Add(l);
      TMovimentacaoBlo b(c);
      TReturnBoolean r = b.SetVenda(&v, TTipoNota::tnNFe);
      if (!r.HasError) r = b.Gravar();
      if (r.HasError) erroB = r.Mensage;
      numeroB = b.Registro().NumNf;
      c.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao_b"));
  }));
  estacaoB->start();
  // The second station is held on the series row (its locking read still
  // running) before the first commits.
  QSqlQuery espera(connection());
  bool esperando = false;
  for (int i = 0; i < 2000 && !esperando; ++i) {
    espera.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                               "WHERE info LIKE 'SELECT idAidf%FOR UPDATE'"));
    if (!espera.isActive()) ADD_FAILURE() << espera.lastError().text().toStdString();
    esperando = espera.next() && espera.value(0).toInt() > 0;
    if (!esperando) QThread::msleep(5);
  }
  EXPECT_TRUE(esperando);
  EXPECT_EQ(numeroB.load(), 0);
  ASSERT_TRUE(a.commit());
  estacaoB->wait();
  EXPECT_TRUE(erroB.isEmpty()) << erroB.toStdString();
  EXPECT_EQ(numeroB.load(), 43);
  EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs"), "43");
  EXPECT_EQ(Linhas("SELECT numNF FROM movimentacao ORDER BY numNF"), (QStringList{"42", "43"}));
  a.close();
}

}  // namespace
