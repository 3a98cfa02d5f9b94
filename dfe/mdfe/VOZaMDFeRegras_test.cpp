// The business rules checked before a manifest goes out, one case per rule
// on the road manifest of the fixtures, the error text, and the batch
// joining the texts of its manifests.
#include "dfe/mdfe/ComponenteMDFeTeste.h"

#include <functional>

namespace mdfeteste {
namespace {

// The blank at the end belongs to the message, and the tests compare whole texts, so it must stay
// equal to the one in the rule.
const QString k897 = QStringLiteral("897-Rejeição: Código numérico em formato inválido ");
const QString k252 = QStringLiteral("252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service");
const QString k226 = QStringLiteral("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
const QString k247 = QStringLiteral("247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service");
const QString k227 = QStringLiteral(
    "227-Rejeição: Chave de Acesso do Campo Id difere da concatenação dos campos correspondentes");
const QString k666 = QStringLiteral("666-Rejeição: Ano da chave de acesso é inferior a 2012");
const QString k458 = QStringLiteral("458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido");

class RegrasMDFe : public ComponenteMDFeLocal {
 protected:
  // The road manifest of the fixtures, its key computed by the writer.
  Manifesto& Rodoviario() {
    Manifesto& m = mdfe.Manifestos().Add();
    PreencherRodo(m.MDFe());
    // Computes the key from the fields as they are now. A case that changes a key field later
    // without calling this again leaves the old key in place, which is how rule 227 is provoked.
    m.GerarXML();
    return m;
  }

  // Builds the expected text: the heading with the manifest number, then one line per message. An
  // empty list gives an empty string, since a manifest that passes has no heading either.
  static QString Texto(int nMDF, const QStringList& msgs) {
    if (msgs.isEmpty()) return QString();
    QString t = QStringLiteral("Erro(s) nas Regras de negócios do Manifesto: %1\r\n").arg(nMDF);
    for (const QString& m : msgs) t += m + QStringLiteral("\r\n");
    return t;
  }
};

// One row of the table: mudar alters a manifest whose key is already computed, and falhas lists
// the expected messages in the order the rules are checked.
struct CasoRegra {
  const char* nome;
  std::function<void(Manifesto&, TConfiguracoesMDFe&)> mudar;
  QStringList falhas;
};

TEST_F(RegrasMDFe, UmaRegraPorCaso) {
  // Where a row edits the Id directly the offsets count from zero: replacing 9 characters at 29
  // swaps the number field, and 2 characters at 6 swap the year. Year 11 breaks two rules, since
  // it is below 12 and also differs from the emission date.
  const CasoRegra casos[] = {
      {"todas passam; o dono da tração é um terceiro", [](Manifesto&, TConfiguracoesMDFe&) {}, {}},
      {"cMDF igual a nMDF (a chave refeita com ele)",
       [](Manifesto& m, TConfiguracoesMDFe&) {
         // The code is part of the key, so the XML is generated again; otherwise rule 227 would
         // fail together with 897.
         m.MDFe().Ide.cMDF = m.MDFe().Ide.nMDF;
         m.GerarXML();
       },
       {k897}},
      {"homologação configurada, manifesto de produção",
       [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().Ide.tpAmb = taProducao; }, {k252}},
      {"cMun de outro estado",
       [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().Emit.enderEmit.cMun = 3550308; }, {k226}},
      {"UF em minúsculas", [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().Emit.enderEmit.UF = QStringLiteral("pr"); },
       {k247}},
      {"dígitos do número na chave trocados",
       [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().infMDFe.Id.replace(29, 9, QStringLiteral("000004321")); },
       {k227}},
      {"ano da chave 11", [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().infMDFe.Id.replace(6, 2, QStringLiteral("11")); },
       {k227, k666}},
      {"carga própria com tpTransp e dono vazio",
       [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().rodo.veicTracao.prop.CNPJCPF.clear(); }, {k458}},
      {"carga própria com tpTransp e o emitente como dono",
       [](Manifesto& m, TConfiguracoesMDFe&) { m.MDFe().rodo.veicTracao.prop.CNPJCPF = m.MDFe().Emit.CNPJCPF; },
       {k458}},
      {"versão 1.00 configurada: 458 nunca",
       [](Manifesto& m, TConfiguracoesMDFe& c) {
         // The owner is emptied as well, so this would break rule 458 under 3.00; only the
         // configured version keeps it quiet.
         c.Geral().VersaoDF = ve100;
         m.MDFe().rodo.veicTracao.prop.CNPJCPF.clear();
       },
       {}},
      {"sem tpTransp o dono vazio passa",
       [](Manifesto& m, TConfiguracoesMDFe&) {
         // Rule 458 needs a transporter type to be present, so without one the empty owner is
         // accepted.
         m.MDFe().Ide.tpTransp = ttNenhum;
         m.MDFe().rodo.veicTracao.prop.CNPJCPF.clear();
       },
       {}},
  };
  for (const CasoRegra& c : casos) {
    SCOPED_TRACE(c.nome);
    mdfe.Manifestos().Clear();
    // The configuration outlives a case, and one of them sets version 1.00, so the version is put
    // back before each manifest is built.
    mdfe.Configuracoes().Geral().VersaoDF = ve300;
    Manifesto& m = Rodoviario();
    // Pins the key of the fixture, because the rows that edit the Id depend on where its digits
    // stand.
    ASSERT_EQ(QStringLiteral("MDFe") + kChave, m.MDFe().infMDFe.Id);
    c.mudar(m, mdfe.Configuracoes());
    EXPECT_EQ(c.falhas.isEmpty(), m.ValidarRegrasdeNegocios());
    // The number is read after the change, so the heading follows the manifest as it was checked.
    EXPECT_EQ(Texto(m.MDFe().Ide.nMDF, c.falhas), m.ErroRegrasdeNegocios());
  }
}

TEST_F(RegrasMDFe, SemFalhaOTextoAnteriorSomeEOLoteJuntaOsTextos) {
  Manifesto& a = Rodoviario();
  Manifesto& b = Rodoviario();
  b.MDFe().Ide.nMDF = 99;  // the key no longer matches
  a.MDFe().Ide.tpAmb = taProducao;
  // Text left by the caller must not survive the check.
  QString erros = QStringLiteral("anterior");
  EXPECT_FALSE(mdfe.Manifestos().ValidarRegrasdeNegocios(erros));
  // The texts come in batch order, each with an extra line break. The heading of the second shows
  // 99, the field, although its key still holds 1234.
  EXPECT_EQ(Texto(1234, {k252}) + QStringLiteral("\r\n") + Texto(99, {k227}) + QStringLiteral("\r\n"), erros);

  // With the environment corrected, the same manifest must pass and lose the error text of the
  // failed check.
  a.MDFe().Ide.tpAmb = taHomologacao;
  EXPECT_TRUE(a.ValidarRegrasdeNegocios());
  EXPECT_EQ(QString(), a.ErroRegrasdeNegocios());
  mdfe.Manifestos().Clear();
  // Erros still holds the failed texts here, so the empty batch has to clear them as well as pass.
  EXPECT_TRUE(mdfe.Manifestos().ValidarRegrasdeNegocios(erros));
  EXPECT_EQ(QString(), erros);
}

}  // namespace
}  // namespace mdfeteste
