// The local rejection-rule check: one clean NFC-e under a fixed clock, and
// a table of changes with the exact text each one gives.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"

#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/pcnAuxiliar.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Each emission time in the cases is an offset from this instant, so the results do not depend on
// the day or hour the tests run.
const QDateTime kAgora(QDate(2018, 6, 10), QTime(10, 0, 0));
const QString kCabecalhoRegras = QStringLiteral("Erro(s) nas Regras de negócios da nota: ");

// Fixture that owns one component set up for NFC-e in homologation. ObterTimeZoneConf gives
// settings shared beyond this object, so SetUp copies them before touching the configuration and
// TearDown puts the copy back. Without that, a time zone mode changed here could reach tests that
// run later.
class RegrasNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().ModeloDF = moNFCe;
    c.WebServices().SetUF(QStringLiteral("PR"));
    c.WebServices().Ambiente = taHomologacao;
    c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    nfe.NotasFiscais().Relogio = [] { return kAgora; };
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // An NFC-e that fires no rule, its key written from its fields.
  NotaFiscal& Limpa() {
    // The note stays in the component's list and the caller gets a reference into it, so a second
    // call adds a second note instead of replacing the first.
    NotaFiscal& n = nfe.NotasFiscais().Add();
    TNFe& d = n.NFe();
    PreencherNFeCompleta(d);
    d.Ide.modelo = 65;
    d.Ide.tpImp = tiNFCe;
    d.Ide.idDest = doInterna;
    d.Ide.dEmi = kAgora;
    d.Ide.NFref.Clear();
    d.Emit.IE = QStringLiteral("9012345663");
    // The whole group is replaced to drop what the complete sample filled in, so modFrete has to
    // be set afterwards or it would be lost.
    d.Transp = pcnNFe::TTransp();
    d.Transp.modFrete = mfSemFrete;
    d.Cobr = pcnNFe::TCobr();
    d.compra = pcnNFe::TCompra();
    d.Det[0].Prod.uTrib = QStringLiteral("KG");
    return n;
  }

  TVOZaNFe nfe;

 private:
  TTimeZoneConf antes_;
};

TEST_F(RegrasNFe, CadaRegraComOSeuTexto) {
  // The item number in the messages counts from one: Det[0] is reported as nItem 1, and the CFOP
  // case, which changes Det[1], expects nItem 2.
  const QString r528 = QStringLiteral("528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]\r\n");
  struct Caso {
    const char* Nome;
    std::function<void(TNFe&)> Antes;  // before the key is written
    std::function<void(TNFe&)> Depois;  // after it
    QString Texto;                      // the rules' messages; empty: none fires
  };
  auto nada = [](TNFe&) {};
  // Builds a change that moves the item's ICMS and the note's total together, leaving only the
  // item's own calculation wrong. On a base of 100 at 18% the tax is 18.00: 18.01 is accepted,
  // 18.02 gives 528.
  auto icms = [](const char* v) {
    return [v](TNFe& d) {
      d.Det[0].Imposto.ICMS.vICMS = MoedaTeste(v);
      d.Total.ICMSTot.vICMS = MoedaTeste(v);
    };
  };
  // Several cases come in pairs around a limit, one that fires and one that does not, such as 6
  // and 4 minutes ahead of the clock. The expected text also fixes the order of messages when two
  // rules fire.
  const Caso casos[] = {
      {"limpa", nada, nada, QString()},
      {"chave e dígito", nada,
       [](TNFe& d) {
         // The key was already written with the old number, so changing it here makes the fields
         // and the key disagree.
         d.Ide.nNF = 605;
         d.infNFe.ID.chop(1);
         d.infNFe.ID += d.infNFe.ID.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0');
       },
       QStringLiteral("502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
                      "correspondentes\r\n253-Rejeição: Digito Verificador da chave de acesso composta inválida\r\n")},
      {"emissão 6 min à frente", [](TNFe& d) { d.Ide.dEmi = kAgora.addSecs(6 * 60); }, nada,
       QStringLiteral("703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento\r\n")},
      {"emissão 4 min à frente", [](TNFe& d) { d.Ide.dEmi = kAgora.addSecs(4 * 60); }, nada, QString()},
      {"NFC-e de 10 min, normal", [](TNFe& d) { d.Ide.dEmi = kAgora.addSecs(-10 * 60); }, nada,
       QStringLiteral("704-Rejeição: NFC-e com Data-Hora de emissão atrasada\r\n")},
      {"NFC-e de 10 min, off-line",
       [](TNFe& d) {
         // Same ten-minute delay as the case before, but in off-line contingency it is accepted.
         // The contingency starts at 09:40, ahead of the 09:50 emission.
         d.Ide.dEmi = kAgora.addSecs(-10 * 60);
         d.Ide.tpEmis = teOffLine;
         d.Ide.xJust = QStringLiteral("Sem comunicação com a SEFAZ do estado");
         d.Ide.dhCont = kAgora.addSecs(-20 * 60);
       },
       nada, QString()},
      {"ICMS 18,01 sobre 100 a 18%", icms("18.01"), nada, QString()},
      {"ICMS 18,02 sobre 100 a 18%", icms("18.02"), nada, r528},
      {"pagamentos acima sem troco", [](TNFe& d) { d.pag.vTroco = Currency(); }, nada,
       QStringLiteral("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total "
                      "da nota\r\n")},
      {"troco um centavo a menos", [](TNFe& d) { d.pag.vTroco = MoedaTeste("35.99"); }, nada,
       QStringLiteral("869-Rejeição: Valor do troco incorreto\r\n")},
      {"CFOP 510 não é 5101", [](TNFe& d) { d.Det[1].Prod.CFOP = QStringLiteral("510"); }, nada,
       QStringLiteral("725-Rejeição: NFC-e com CFOP inválido [nItem: 2]\r\n")},
  };
  for (const Caso& c : casos) {
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Limpa();
    c.Antes(n.NFe());
    // Writing the XML between the two changes is what separates them: the first kind enters the
    // key, the second leaves it stale.
    n.GerarXML();
    c.Depois(n.NFe());
    const bool ok = n.ValidarRegrasdeNegocios();
    EXPECT_EQ(c.Texto.isEmpty(), ok) << c.Nome;
    // The number is read after both changes, so the key case expects 605 in the header. A clean
    // note expects no header either.
    const QString esperado =
        c.Texto.isEmpty() ? QString() : kCabecalhoRegras + QString::number(n.NFe().Ide.nNF) + QStringLiteral("\r\n") + c.Texto;
    EXPECT_EQ(esperado, n.ErroRegrasdeNegocios()) << c.Nome;
  }
}

TEST_F(RegrasNFe, LoteJuntaOsTextosDasNotasComFalha) {
  Limpa().GerarXML();
  NotaFiscal& ruim = Limpa();
  ruim.NFe().Det[0].Imposto.ICMS.vICMS = MoedaTeste("18.02");
  ruim.NFe().Total.ICMSTot.vICMS = MoedaTeste("18.02");
  ruim.GerarXML();
  QString erros;
  EXPECT_FALSE(nfe.NotasFiscais().ValidarRegrasdeNegocios(erros));
  // The note's text already ends in a line break and the batch adds one more. The clean note
  // contributes nothing, not even a blank line.
  EXPECT_EQ(ruim.ErroRegrasdeNegocios() + QStringLiteral("\r\n"), erros);
}

}  // namespace
