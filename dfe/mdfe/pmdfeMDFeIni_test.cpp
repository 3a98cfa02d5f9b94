// The MDF-e INI layout: defaults, the ends of the repeated groups, the
// dependent sections shared by the documents of a municipality, the
// version switch, a whole road manifest against its XML written by hand,
// and an unreadable date that stops before anything is generated.
#include "dfe/mdfe/ComponenteMDFeTeste.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace mdfeteste {
namespace {

// Fixture for the layout tests. Each text goes in through the component's own manifest list, so a
// test sees the result of the whole load, defaults and generated XML included, and not just what
// the section reader filled in.
class IniMDFe : public ComponenteMDFeLocal {
 protected:
  // Loads the text and returns the manifest that the load appended, which is the last in the list.
  // Earlier manifests stay in place and the configuration is shared, so a version set by one text
  // is still in force for the next.
  Manifesto& Ler(const QString& ini) {
    EXPECT_TRUE(mdfe.Manifestos().LoadFromIni(ini));
    return mdfe.Manifestos()[mdfe.Manifestos().Count() - 1];
  }
};

// One row of the table below: the name shown when a check fails, the INI text, and the checks to
// run on the model read from it.
struct CasoIni {
  const char* nome;
  const char* ini;
  std::function<void(const TMDFe&)> conferir;
};

TEST_F(IniMDFe, DefaultsEFinsDosGrupos) {
  // No row has an [infMDFe] section, so none of them changes the configured version and their
  // order does not matter.
  const CasoIni casos[] = {
      {"só [ide] com nMDF", "[ide]\nnMDF=10\n",
       [](const TMDFe& m) {
         EXPECT_EQ(10, m.Ide.nMDF);
         EXPECT_EQ(moRodoviario, m.Ide.modal);
         EXPECT_EQ(1, m.Ide.serie);
         EXPECT_EQ(QStringLiteral("58"), m.Ide.modelo);
         EXPECT_EQ(QStringLiteral("VOZaMDFe"), m.Ide.verProc);
         EXPECT_EQ(teTransportadora, m.Ide.tpEmit);
         EXPECT_EQ(ttETC, m.Ide.tpTransp);
         EXPECT_EQ(teNormal, m.Ide.tpEmis);
         EXPECT_EQ(3.0, m.infMDFe.versao);
         // A missing date is not an error: it leaves an invalid date-time, unlike a date that is
         // present but unreadable, which raises.
         EXPECT_FALSE(m.Ide.dhEmi.isValid());
         EXPECT_EQ(0, m.Ide.infMunCarrega.Count());
         EXPECT_EQ(0, m.Ide.infPercurso.Count());
         EXPECT_EQ(0, m.rodo.veicTracao.condutor.Count());
         EXPECT_EQ(0, m.infDoc.infMunDescarga.Count());
         EXPECT_EQ(0, m.seg.Count());
         EXPECT_EQ(0, m.autXML.Count());
         EXPECT_EQ(uKG, m.tot.cUnid);
         EXPECT_EQ(0, m.Ide.cUF);  // no issuer UF
       }},
      {"cUF do UF do emitente, CNPJCPF do CNPJ, códigos desconhecidos dão o primeiro",
       "[ide]\nmodal=9\ntpEmit=7\n[emit]\nCNPJ=11222333000181\nUF=SC\n",
       [](const TMDFe& m) {
         // The text has no cUF: 42 is the state code of SC, derived from the issuer's UF. The row
         // above has no UF and so gets 0.
         EXPECT_EQ(42, m.Ide.cUF);
         EXPECT_EQ(QStringLiteral("11222333000181"), m.Emit.CNPJCPF);
         EXPECT_EQ(moRodoviario, m.Ide.modal);
         EXPECT_EQ(teTransportadora, m.Ide.tpEmit);
       }},
      {"CARR001 e CARR003 sem CARR002",
       "[CARR001]\nxMunCarrega=Curitiba\ncMunCarrega=4106902\n[CARR003]\nxMunCarrega=Lapa\n",
       [](const TMDFe& m) {
         // The index runs 1, 2 and stops at the missing CARR002, so Lapa in CARR003 is not
         // reached.
         ASSERT_EQ(1, m.Ide.infMunCarrega.Count());
         EXPECT_EQ(4106902, m.Ide.infMunCarrega[0].cMunCarrega);
       }},
      {"CARR002 com xMunCarrega vazio encerra a lista",
       "[CARR001]\nxMunCarrega=Curitiba\n[CARR002]\nxMunCarrega=\ncMunCarrega=1\n[CARR003]\nxMunCarrega=Lapa\n",
       [](const TMDFe& m) { EXPECT_EQ(1, m.Ide.infMunCarrega.Count()); }},
      {"moto001 sem nome ainda é condutor; FIM encerra",
       "[moto001]\nxNome=\nCPF=12345678909\n[moto002]\nxNome=Ana\n[moto003]\nxNome=FIM\n[moto004]\nxNome=Rui\n",
       [](const TMDFe& m) {
         // Drivers end by a looser rule than loading places: an empty xNome still counts as long
         // as the key is there. Here moto001 and moto002 are read, FIM in moto003 ends the group,
         // and Rui in moto004 is left out.
         const auto& c = m.rodo.veicTracao.condutor;
         ASSERT_EQ(2, c.Count());
         EXPECT_EQ(QString(), c[0].xNome);
         EXPECT_EQ(QStringLiteral("12345678909"), c[0].CPF);
         EXPECT_EQ(QStringLiteral("Ana"), c[1].xNome);
       }},
      {"peri001001001 serve ao primeiro CT-e, NF-e e MDF-e do primeiro município",
       "[DESC001]\nxMunDescarga=Sao Paulo\n[infCTe001001]\nchCTe=1\n[infNFe001001]\nchNFe=2\n"
       "[infMDFeTransp001001]\nchMDFe=3\n[peri001001001]\nnONU=1203\nqTotProd=200 L\n"
       "[infEntregaParcial001001]\nqtdTotal=10\nqtdParcial=2,5\n",
       [](const TMDFe& m) {
         ASSERT_EQ(1, m.infDoc.infMunDescarga.Count());
         const auto& d = m.infDoc.infMunDescarga[0];
         ASSERT_EQ(1, d.infCTe.Count());
         ASSERT_EQ(1, d.infNFe.Count());
         ASSERT_EQ(1, d.infMDFeTransp.Count());
         // The section name carries municipality, document and item indexes but not the kind of
         // document, so the first CT-e, NF-e and MDF-e of municipality 1 each get their own copy
         // of the same dangerous goods entry.
         for (const auto* peri : {&d.infCTe[0].peri, &d.infNFe[0].peri, &d.infMDFeTransp[0].peri}) {
           ASSERT_EQ(1, peri->Count());
           EXPECT_EQ(QStringLiteral("1203"), (*peri)[0].nONU);
           EXPECT_EQ(QStringLiteral("200 L"), (*peri)[0].qTotProd);
         }
         // The text holds "2,5": a decimal comma must be understood.
         EXPECT_EQ(2.5, d.infCTe[0].infEntregaParcial.qtdParcial);
       }},
      {"nove terminais de carregamento, e o grupo acaba no 9",
       "[aquav]\nirin=PP1234\n[infTermCarreg1]\ncTermCarreg=T1\n[infTermCarreg2]\ncTermCarreg=T2\n"
       "[infTermCarreg3]\ncTermCarreg=T3\n[infTermCarreg4]\ncTermCarreg=T4\n[infTermCarreg5]\ncTermCarreg=T5\n"
       "[infTermCarreg6]\ncTermCarreg=T6\n[infTermCarreg7]\ncTermCarreg=T7\n[infTermCarreg8]\ncTermCarreg=T8\n"
       "[infTermCarreg9]\ncTermCarreg=T9\n[infTermCarreg10]\ncTermCarreg=T10\n",
       [](const TMDFe& m) {
         // Terminal sections use a one-digit index, so the group stops at 9 even though
         // infTermCarreg10 exists with a key in it.
         ASSERT_EQ(9, m.aquav.infTermCarreg.Count());
         EXPECT_EQ(QStringLiteral("T9"), m.aquav.infTermCarreg[8].cTermCarreg);
       }},
      {"lacUnidCarga001001001001002 é o segundo lacre da primeira unidade de carga",
       "[DESC001]\nxMunDescarga=X\n[infCTe001001]\nchCTe=1\n[infUnidTransp001001001]\nidUnidTransp=U1\n"
       "[infUnidCarga001001001001]\nidUnidCarga=C1\n[lacUnidCarga001001001001001]\nnLacre=A\n"
       "[lacUnidCarga001001001001002]\nnLacre=B\n",
       [](const TMDFe& m) {
         // The fifteen digits are five indexes of three: municipality 1, CT-e 1, transport unit 1,
         // cargo unit 1, seal 2.
         const auto& carga = m.infDoc.infMunDescarga[0].infCTe[0].infUnidTransp[0].infUnidCarga;
         ASSERT_EQ(1, carga.Count());
         ASSERT_EQ(2, carga[0].lacUnidCarga.Count());
         EXPECT_EQ(QStringLiteral("B"), carga[0].lacUnidCarga[1].nLacre);
       }},
      {"IE do proprietário da tração é ISENTO por padrão, a do reboque vazia",
       "[veicTracao]\nplaca=ABC1D23\nCNPJCPF=12345678909\n[reboque01]\nplaca=XYZ9A87\nCNPJCPF=11222333000181\n",
       [](const TMDFe& m) {
         // Neither vehicle gives an owner IE, which shows that the two defaults differ. The
         // trailer section also uses a two-digit index.
         EXPECT_EQ(QStringLiteral("ISENTO"), m.rodo.veicTracao.prop.IE);
         ASSERT_EQ(1, m.rodo.veicReboque.Count());
         EXPECT_EQ(QStringLiteral("11222333000181"), m.rodo.veicReboque[0].prop.CNPJCPF);
         EXPECT_EQ(QString(), m.rodo.veicReboque[0].prop.IE);
       }},
      {"seguro lido pela averbação, sem xSeg nem nApol", "[seg001]\nrespSeg=2\n[aver001001]\nnAver=A1\n",
       [](const TMDFe& m) {
         // The [seg001] section has neither of the insurer's keys, yet the insurance is kept
         // because aver001001 belongs to it.
         ASSERT_EQ(1, m.seg.Count());
         EXPECT_EQ(rsTomadorServico, m.seg[0].respSeg);
         ASSERT_EQ(1, m.seg[0].aver.Count());
       }},
  };
  for (const CasoIni& c : casos) {
    // Names the row in any failure. An ASSERT inside a row's lambda leaves only that lambda, so
    // the remaining rows still run.
    SCOPED_TRACE(c.nome);
    c.conferir(Ler(QString::fromUtf8(c.ini)).MDFe());
  }
}

TEST_F(IniMDFe, VersaoDoInfMDFeValeParaOsManifestosSeguintes) {
  // The version has to reach three places: the model, the configuration and the XML attribute.
  Manifesto& primeiro = Ler(QStringLiteral("[infMDFe]\nversao=1.00\n[ide]\nnMDF=1\n"));
  EXPECT_EQ(1.0, primeiro.MDFe().infMDFe.versao);
  EXPECT_EQ(ve100, mdfe.Configuracoes().Geral().VersaoDF);
  EXPECT_TRUE(primeiro.XMLOriginal().contains(QStringLiteral("versao=\"1.00\"")));
  // Without [infMDFe] the next one takes the configured version, now 1.00.
  EXPECT_EQ(1.0, Ler(QStringLiteral("[ide]\nnMDF=2\n")).MDFe().infMDFe.versao);
  // "3" without decimals selects the same layout as "3.00", and the configuration can move back up
  // after 1.00.
  Ler(QStringLiteral("[infMDFe]\nversao=3\n"));
  EXPECT_EQ(ve300, mdfe.Configuracoes().Geral().VersaoDF);
}

TEST_F(IniMDFe, ManifestoRodoviarioIgualAoXMLEscritoAMao) {
  // Set before the load, because the XML compared below is generated during it.
  mdfe.Configuracoes().RespTec().IdCSRT = 1;
  mdfe.Configuracoes().RespTec().CSRT = kCSRT;
  const QString ini = Fixture(QStringLiteral("mdfe-rodo-300.ini"));
  Manifesto& texto = Ler(ini);
  // The expected file has no XML declaration, so it is removed from the generated text. The alerts
  // are printed on a mismatch.
  EXPECT_EQ(Fixture(QStringLiteral("mdfe-rodo-300.xml")), RemoverDeclaracaoXML(texto.XMLOriginal()))
      << texto.Alertas().toStdString();

  // A file name and the same text inline read alike.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("manifesto.ini"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ini.toUtf8());
  // Closing flushes the text to disk before the component opens the file by name.
  f.close();
  Manifesto& doArquivo = Ler(arquivo);
  // The first manifest is read again after a second one was appended, so the list must keep
  // earlier items where they are.
  EXPECT_TRUE(doArquivo.MDFe() == texto.MDFe());
  EXPECT_EQ(texto.XMLOriginal(), doArquivo.XMLOriginal());
}

TEST_F(IniMDFe, DataIlegivelLevantaAntesDeGerarEGuardaOQueFoiLido) {
  // Added by hand instead of through Ler, so that the manifest can still be inspected after the
  // exception.
  Manifesto& m = mdfe.Manifestos().Add();
  EXPECT_THROW(m.LerArqIni(QStringLiteral("[ide]\nnMDF=77\nserie=3\ndhEmi=31/02/2019 10:00\n[emit]\nxNome=X\n")),
               EVOZaConversaoException);
  // nMDF and serie come before dhEmi in the reading order, so they survive. 31/02 has the right
  // shape but is not a day of the calendar.
  EXPECT_EQ(77, m.MDFe().Ide.nMDF);
  EXPECT_EQ(3, m.MDFe().Ide.serie);
  EXPECT_EQ(QString(), m.MDFe().Emit.xNome);  // read after the date: not reached
  EXPECT_TRUE(m.XMLOriginal().isEmpty());
  EXPECT_TRUE(m.MDFe().infMDFe.Id.isEmpty());
}

}  // namespace
}  // namespace mdfeteste
