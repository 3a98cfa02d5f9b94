// The MDF-e code tables and the MDF-e configuration.
#include "dfe/mdfe/VOZaMDFeConfiguracoes.h"
#include "dfe/mdfe/pmdfeConversaoMDFe.h"

#include "dfe/VOZaDFe.h"
#include "shell/UArquivoIni.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pins the code tables by sample values and then the MDF-e configuration by its defaults, folder
// paths, INI round trip and copying. The conversion tests reuse one ok flag from call to call, so
// each check of it belongs to the conversion just before it. The configuration test runs on a
// small component subclass and a temporary folder, and its steps build on each other: settings
// changed for the paths and the INI are the ones copied at the end.
TEST(CodigosMDFe, ReadingAndWritingCodes) {
  struct Caso {
    const char* texto;
    int esperado;
    bool ok;
  };
  bool ok = false;
  // The two failing texts give moRodoviario, which is also the proper reading of "1"; checking the
  // member alone would not show the failure.
  for (const Caso& c : {Caso{"3", moAquaviario, true}, Caso{"5", moRodoviario, false}, Caso{"", moRodoviario, false}}) {
    EXPECT_EQ(c.esperado, StrToModalMDFe(ok, QString::fromLatin1(c.texto))) << c.texto;
    EXPECT_EQ(c.ok, ok) << c.texto;
  }
  EXPECT_EQ(QStringLiteral("0"), TransportadorMDFeToStr(ttNenhum));
  EXPECT_EQ(QStringLiteral("3"), TransportadorMDFeToStr(ttCTC));
  EXPECT_EQ(ttTAC, StrToTransportadorMDFe(ok, QStringLiteral("2")));
  EXPECT_EQ(QStringLiteral("3"), TpEmitenteMDFeToStr(teTranspCTeGlobalizado));
  EXPECT_EQ(teTranspCargaPropria, StrToTpEmitenteMDFe(ok, QStringLiteral("2")));
  EXPECT_EQ(QStringLiteral("2"), RspSegMDFeToStr(rsTomadorServico));
  EXPECT_EQ(QStringLiteral("TOMADOR SERVICO"), RspSegMDFeToDescricao(rsTomadorServico));
  EXPECT_EQ(rsEmitente, StrToRspSegMDFe(ok, QStringLiteral("9")));
  EXPECT_FALSE(ok);
  // The enumeration has a fixed underlying type, so casting 9 to it is well defined; no row
  // matches and the text is empty.
  EXPECT_TRUE(ModalMDFeToStr(TModalMDFe(9)).isEmpty());

  EXPECT_EQ(ve300, DblToVersaoMDFe(ok, 3.0));
  EXPECT_TRUE(ok);
  // Neighbours on both sides of 3 show that nothing is rounded to a version.
  for (double d : {2.99, 3.01, 0.0}) {
    EXPECT_EQ(ve100, DblToVersaoMDFe(ok, d)) << d;
    EXPECT_FALSE(ok) << d;
  }
  EXPECT_DOUBLE_EQ(3.0, VersaoMDFeToDbl(ve300));
  EXPECT_DOUBLE_EQ(0.0, VersaoMDFeToDbl(TVersaoMDFe(7)));
  EXPECT_EQ(QStringLiteral("3.00"), VersaoModalMDFeToStr(ve300, moAereo));
  EXPECT_EQ(QStringLiteral("1.00"), VersaoMDFeToStr(ve100));
  EXPECT_EQ(ve300, StrToVersaoMDFe(ok, QStringLiteral("3.00")));
}

TEST(CodigosMDFe, ServicesSchemasAndEvents) {
  bool ok = false;
  // All lower case on purpose: the table holds "RecepcaoEvento", so service names are matched
  // whatever their case.
  EXPECT_EQ(LayMDFeEvento, ServicoToLayOutMDFe(ok, QStringLiteral("recepcaoevento")));
  EXPECT_TRUE(ok);
  // A name from another document type falls back to LayMDFeRecepcao, the value "MDFeRecepcao"
  // would give, with only ok to tell them apart.
  EXPECT_EQ(LayMDFeRecepcao, ServicoToLayOutMDFe(ok, QStringLiteral("NFeRecepcao")));
  EXPECT_FALSE(ok);
  EXPECT_EQ(QStringLiteral("MDFeConsultaProtocolo"), LayOutMDFeToServico(LayMDFeConsulta));
  EXPECT_EQ(schMDFe, LayOutMDFeToSchema(LayMDFeRecepcaoSinc));
  EXPECT_EQ(schconsReciMDFe, LayOutMDFeToSchema(LayMDFeRetRecepcao));
  // Ordinal 8 is one past LayMDFeRecepcaoSinc, the last layout, so it passes every case and
  // reaches schErro.
  EXPECT_EQ(schErro, LayOutMDFeToSchema(TLayOutMDFe(8)));
  EXPECT_EQ(QStringLiteral("MDFe"), SchemaMDFeToStr(schMDFe));
  EXPECT_EQ(QStringLiteral("consReciMDFe"), SchemaMDFeToStr(schconsReciMDFe));
  EXPECT_EQ(QStringLiteral("evInclusaoDFeMDFe"), SchemaMDFeToStr(schevInclusaoDFeMDFe));
  EXPECT_EQ(QStringLiteral("Erro"), SchemaMDFeToStr(schErro));

  // A code between known ones must not be taken for a near match.
  EXPECT_EQ(teNaoMapeado, StrToTpEventoMDFe(ok, QStringLiteral("110110")));
  EXPECT_FALSE(ok);
  EXPECT_EQ(teInclusaoCondutor, StrToTpEventoMDFe(ok, QStringLiteral("110114")));
  // Registered under "MDFe" when the program starts.
  EXPECT_EQ(teInclusaoDFe, StrToTpEvento(ok, QStringLiteral("110115"), QStringLiteral("MDFe")));
  EXPECT_TRUE(ok);
}

// The smallest component that can own an MDF-e configuration: it names the model and supplies the
// configuration object, nothing more.
class TDFeMDFeTeste : public TVOZaDFe {
 public:
  // The static cast holds only because CreateConfiguracoes below makes a TConfiguracoesMDFe; the
  // two must change together.
  TConfiguracoesMDFe& Conf() { return static_cast<TConfiguracoesMDFe&>(Configuracoes()); }
  QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }

 protected:
  std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override { return std::make_unique<TConfiguracoesMDFe>(this); }
};

TEST(ConfiguracaoMDFe, DefaultsFoldersAndIni) {
  // Declared before the component, so it is destroyed after it, and the folder outlives everything
  // that uses its paths.
  QTemporaryDir tmp;
  TDFeMDFeTeste dfe;
  TConfiguracoesMDFe& c = dfe.Conf();
  EXPECT_EQ(QStringLiteral("MDFe"), c.SessaoIni());
  EXPECT_EQ(QStringLiteral("VOZaMDFeServicos"), c.WebServices().ResourceName);
  EXPECT_EQ(ve300, c.Geral().VersaoDF);
  EXPECT_EQ(fgtSempre, c.Geral().GerarInfMDFeSupl);
  EXPECT_FALSE(c.Arquivos().EmissaoPathMDFe || c.Arquivos().SalvarApenasMDFeProcessados ||
               c.Arquivos().NormatizarMunicipios);
  EXPECT_TRUE(c.Arquivos().PathMDFe.isEmpty() && c.Arquivos().PathEvento.isEmpty() &&
              c.Arquivos().PathArquivoMunicipios.isEmpty());

  // The emitter's settings: CNPJ, model and month levels; PathMDFe empty starts at PathSalvar.
  TArquivosConfMDFe& a = c.Arquivos();
  a.SetPathSalvar(tmp.filePath(QStringLiteral("docs")));
  a.SepararPorCNPJ = true;
  a.SepararPorModelo = true;
  a.SetSepararPorMes(true);
  const QDateTime junho(QDate(2019, 6, 10), QTime(14, 30));
  // Each setting adds a level: the CNPJ cut to its digits, 78393592000146, then the model, then
  // year and month, so 10 June 2019 gives 201906.
  EXPECT_EQ(tmp.filePath(QStringLiteral("docs/78393592000146/MDFe/201906")),
            a.GetPathMDFe(junho, QStringLiteral("78.393.592/0001-46")));
  // Without a CNPJ that level is left out whole, though SepararPorCNPJ is still on; no empty
  // folder name appears.
  EXPECT_EQ(tmp.filePath(QStringLiteral("docs/MDFe/201906")), a.GetPathMDFe(junho));  // no CNPJ, no certificate
  a.PathEvento = tmp.filePath(QStringLiteral("ev"));
  // With only the literal in the ordering, the CNPJ, model and month levels switched on above no
  // longer show in the event path.
  a.OrdenacaoPath = {opLiteral};
  a.AdicionarLiteral = true;
  const QString ev = a.GetPathEvento(teCancelamento);
  EXPECT_EQ(tmp.filePath(QStringLiteral("ev/Evento/Cancelamento")), ev);
  // Asking for the event path also creates the folder on disk.
  EXPECT_TRUE(QDir(ev).exists());

  // INI: the extra keys in "MDFe"; a file without the section changes nothing.
  c.Geral().VersaoDF = ve100;
  // This and the neighbouring values differ from the defaults checked at the start, so a reading
  // that did nothing would be noticed.
  c.Geral().GerarInfMDFeSupl = fgtSomenteProducao;
  a.NormatizarMunicipios = true;
  a.PathArquivoMunicipios = QStringLiteral("/srv/ibge");
  const QString arq = tmp.filePath(QStringLiteral("mdfe.ini"));
  {
    // The inner scope ends the writer's life before the file is opened again for reading.
    TArquivoIni ini(arq);
    c.GravarIni(ini);
    ini.Salvar();
  }
  TConfiguracoesMDFe lida;
  lida.LerIni(TArquivoIni(arq));
  EXPECT_EQ(ve100, lida.Geral().VersaoDF);
  EXPECT_EQ(fgtSomenteProducao, lida.Geral().GerarInfMDFeSupl);
  EXPECT_TRUE(lida.Arquivos().NormatizarMunicipios);
  EXPECT_EQ(QStringLiteral("/srv/ibge"), lida.Arquivos().PathArquivoMunicipios);
  TConfiguracoesMDFe intacta;
  intacta.Arquivos().PathMDFe = QStringLiteral("/x");
  // Nothing has created vazio.ini, so this covers a file that doesn't exist: the path set by hand
  // and the default version both stay.
  intacta.LerIni(TArquivoIni(tmp.filePath(QStringLiteral("vazio.ini"))));
  EXPECT_EQ(QStringLiteral("/x"), intacta.Arquivos().PathMDFe);
  EXPECT_EQ(ve300, intacta.Geral().VersaoDF);

  // Assign copies the extras but never the section or the resource name.
  TConfiguracoes comum;
  // A name unlike the MDF-e one, so that a copy of it would show up in the last check.
  comum.WebServices().ResourceName = QStringLiteral("Outro");
  TConfiguracoesMDFe copia;
  copia.Assign(c);
  EXPECT_EQ(fgtSomenteProducao, copia.Geral().GerarInfMDFeSupl);
  EXPECT_EQ(QStringLiteral("/srv/ibge"), copia.Arquivos().PathArquivoMunicipios);
  EXPECT_EQ(QStringLiteral("MDFe"), copia.SessaoIni());
  // The source is now the plain base configuration, which has no MDF-e extras to give.
  copia.Assign(comum);
  EXPECT_EQ(QStringLiteral("VOZaMDFeServicos"), copia.WebServices().ResourceName);
}

}  // namespace
