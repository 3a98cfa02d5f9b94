/*
 * Turns a TMDFe into the XML text of the manifest by appending to one TGerador, so the order of
 * the calls in GerarXml is the order of the document. GerarXml first settles the layout version
 * and the access key, on which the later steps depend, and stores the key's parts back in the
 * model. Values out of range become alerts and do not stop the writing; the result is true when
 * there are none. PrepararMDFe and ConfigurarEscritor carry the configuration into the model and
 * the writer, and belong before GerarXml.
 */
#include "dfe/mdfe/pmdfeMDFeW.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/mdfe/VOZaMDFeConfiguracoes.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

using pmdfeMDFe::TIde;
using pmdfeMDFe::TPeriCTeCollection;
using pmdfeMDFe::TPeriCollectionItem;
using pmdfeMDFe::TSegCollectionItem;
using pmdfeMDFe::Temit;
using pmdfeMDFe::TenderEmit;
using pmdfeMDFe::TinfAdic;
using pmdfeMDFe::TinfCTCollectionItem;
using pmdfeMDFe::TinfCTeCollectionItem;
using pmdfeMDFe::TinfMDFeTranspCollectionItem;
using pmdfeMDFe::TinfMunCarregaCollectionItem;
using pmdfeMDFe::TinfMunDescargaCollection;
using pmdfeMDFe::TinfMunDescargaCollectionItem;
using pmdfeMDFe::TinfNFCollectionItem;
using pmdfeMDFe::TinfNFeCollectionItem;
using pmdfeMDFe::TinfRespTec;
using pmdfeMDFe::TinfUnidCargaCollectionItem;
using pmdfeMDFe::TinfUnidTranspCTeCollection;
using pmdfeMDFe::TinfUnidTranspCollectionItem;
using pmdfeMDFe::Ttot;

namespace {

// Declared on mdfeProc and again on the MDFe inside it, so the inner element reads the same when
// it is taken out of the processed document.
const QString kNamespaceMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");
const QString kDescUF = QStringLiteral("Código do UF (Unidade da Federação)");
const QString kDescSiglaUF = QStringLiteral("Sigla da UF");
const QString kDescMunicipio = QStringLiteral("Código do Município");
const QString kDescNomeMunicipio = QStringLiteral("Nome do Município");
const QString kDescIndReentrega = QStringLiteral("Indicador de reentrega");
const QString kDescLacre = QStringLiteral("Número dos Lacres");

// Day zero of the serial date count, 30 December 1899 at midnight. The static is built at the
// first call and lives to the end of the program, so the reference returned stays good.
const QDateTime& DataZero() {
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  return zero;
}

// Gives the key and the 3.00 date text a real date to work on: an unset dhEmi is treated as 30
// December 1899 instead of an invalid date.
QDateTime OuZero(const QDateTime& DataHora) { return DataHora.isValid() ? DataHora : DataZero(); }

// Room for the text of the manifest, from its documents (about what one
// carried document writes with a transport unit), so that a manifest of
// many documents takes its room at once instead of growing it.
qsizetype TamanhoPrevistoMDFe(const TMDFe& MDFe) {
  // Counts the documents of every list, even of those GerarInfDoc will pass over for this issuer
  // or modal. That can only make the estimate larger.
  qsizetype documentos = 0;
  const pmdfeMDFe::TinfMunDescargaCollection& municipios = MDFe.infDoc.infMunDescarga;
  for (int i = 0; i < municipios.Count(); ++i) {
    const TinfMunDescargaCollectionItem& m = municipios[i];
    documentos += m.infCTe.Count() + m.infCT.Count() + m.infNFe.Count() + m.infNF.Count() + m.infMDFeTransp.Count();
  }
  // With 1000 documents this gives 4096 + 256 * 1000 = 260096 characters. It is an estimate and
  // not a limit: a longer text still grows the string.
  return 4096 + 256 * documentos;
}

}  // namespace

// The writer works on the caller's model, not on a copy, so AOwner must outlive it. GerarXml and
// GerarAssinatura also write into that model.
TMDFeW::TMDFeW(TMDFe& AOwner) : MDFe(AOwner) {
  Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|MDFe xmlns|infMDFe versao|");
}

// The zone is that of the issuer's UF at the given date, not that of the machine, so Ide.cUF must
// be filled first. The 19 characters of date and time and the 6 of the zone make up the 25 that
// CampoDataHora asks for, as in 2024-05-10T08:30:00-03:00.
QString TMDFeW::DataHoraComFuso(const QDateTime& DataHora) const {
  const QDateTime dh = OuZero(DataHora);
  return FormatarDataHoraXML(dh) + TimeZoneStrDaUF(CodigoToUF(MDFe.Ide.cUF), dh);
}

// 3.00: text of 25 characters with the zone; 1.00: tcDatHor of 19.
void TMDFeW::CampoDataHora(const QString& ID, const QString& Tag, const QDateTime& Valor, int Ocorrencia,
                           const QString& Descricao) {
  // An invalid date is replaced by day zero on the 3.00 path. Callers with an optional date must
  // therefore test it themselves before calling.
  if (V300())
    Gerador.wCampo(tcStr, ID, Tag, 25, 25, Ocorrencia, DataHoraComFuso(Valor), Descricao);
  else
    Gerador.wCampo(tcDatHor, ID, Tag, 19, 19, Ocorrencia, QVariant(Valor), Descricao);
}

// Called after the loop that wrote the items: it drops nothing and just adds the alert. The
// maximum itself is allowed, so with a limit of 50 the alert starts at 51.
void TMDFeW::Contagem(int Quantidade, int Maximo, const QString& ID, const QString& Tag, const QString& Descricao) {
  if (Quantidade > Maximo)
    Gerador.wAlerta(ID, Tag, Descricao,
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                        QString::number(Maximo));
}

// May be called again on the same writer, since the alerts, texts and levels of the last run are
// cleared first. Throws when the model code is not a number, before any group is written; other
// problems are gathered as alerts.
bool TMDFeW::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.LayoutArquivoTXT.clear();
  Gerador.ArquivoFormatoXML.clear();
  // Must follow the clear above, which gives up the room the string had.
  Gerador.ArquivoFormatoXML.reserve(TamanhoPrevistoMDFe(MDFe));
  Gerador.ArquivoFormatoTXT.clear();
  // The levels start from zero too, because a run ended by an exception can leave groups open.
  Gerador.TagNivel.clear();
  Gerador.Opcoes.NivelIdentacao = 0;

  bool ok = false;
  // Settled before the groups are written, since they choose their elements by the layout.
  VersaoDF = DblToVersaoMDFe(ok, MDFe.infMDFe.versao);

  TIde& ide = MDFe.Ide;
  // Spaces around the code are accepted, so " 58 " gives 58, while an empty text or "5A" raises
  // the error. GerarIde converts the same text again without a test and relies on this one.
  const int modelo = ide.modelo.trimmed().toInt(&ok);
  if (!ok)
    throw Exception(QStringLiteral("'%1' não é um número válido para o modelo do documento.").arg(ide.modelo));
  // The key is made from the identification fields and the issuer's CNPJ or CPF, so these must be
  // final by now. An unset date enters it as day zero.
  FChaveMDFe = GerarChaveAcesso(ide.cUF, OuZero(ide.dhEmi), MDFe.Emit.CNPJCPF, ide.serie, ide.nMDF,
                                TipoEmissaoToStr(ide.tpEmis).toInt(), ide.cMDF, modelo);
  // The Id is stored before the infMDFe tag is written, and GerarAssinatura later builds its
  // reference from it.
  MDFe.infMDFe.Id = QStringLiteral("MDFe") + FChaveMDFe;
  ide.cDV = ExtrairDigitoChave(FChaveMDFe);
  // The model takes back the numeric code the key really holds. The cMDF element, the model and
  // the key then agree, and a second run starts from the same code.
  ide.cMDF = ExtrairCodigoChave(FChaveMDFe);

  const QString versaoStr = MDFe.infMDFe.VersaoStr();
  // A protocol number is what marks the document as processed. The same flag opens mdfeProc here
  // and closes it at the end, so both tests must stay alike.
  const bool processada = !MDFe.procMDFe.nProt.isEmpty();
  if (processada)
    Gerador.wGrupo(QStringLiteral("mdfeProc ") + versaoStr + QStringLiteral(" xmlns=\"") + kNamespaceMDFe +
                   QLatin1Char('"'));
  Gerador.wGrupo(QStringLiteral("MDFe xmlns=\"") + kNamespaceMDFe + QLatin1Char('"'));
  Gerador.wGrupo(QStringLiteral("infMDFe ") + versaoStr + QStringLiteral(" Id=\"") + MDFe.infMDFe.Id +
                 QLatin1Char('"'));
  // The groups follow the sequence of the layout, in which order matters to a schema; moving a
  // call moves its group in the document. The insurance and the technical contact are left out
  // before 3.00.
  GerarIde();
  GerarEmit();
  GerarInfModal();
  GerarInfDoc();
  if (V300()) GerarSeg();
  GerarTot();
  GerarLacres();
  GerarAutXML();
  GerarInfAdic();
  if (V300()) GerarInfRespTec();
  Gerador.wGrupo(QStringLiteral("/infMDFe"));
  // The supplement and the signature are children of MDFe and not of infMDFe, so infMDFe has to be
  // closed first. The signature refers to that closed group by its Id.
  GerarInfMDFeSupl();
  GerarAssinatura();
  Gerador.wGrupo(QStringLiteral("/MDFe"));
  if (processada) {
    // Already finished XML, so it goes in as raw text. It stands after the closing tag of MDFe,
    // inside mdfeProc.
    Gerador.wTexto(ProtocoloMDFe());
    Gerador.wGrupo(QStringLiteral("/mdfeProc"));
  }
  Gerador.gtAjustarRegistros(MDFe.infMDFe.Id);
  // False does not mean that there is no document: the whole XML is in Gerador either way, and the
  // list of alerts tells what is wrong with it.
  return Gerador.ListaDeAlertas.isEmpty();
}

// Needs the key and the cDV set by GerarXml. The dates and the optional elements depend on the
// layout.
void TMDFeW::GerarIde() {
  TGerador& g = Gerador;
  const TIde& ide = MDFe.Ide;
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("#004"));
  g.wCampo(tcInt, QStringLiteral("#005"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, kDescUF);
  // The widths given to wCampo can only judge the number of digits. A code of two digits that
  // belongs to no UF is caught here.
  if (!CodigoUFValido(ide.cUF)) g.wAlerta(QStringLiteral("#005"), QStringLiteral("cUF"), kDescUF, kConteudoInvalido);
  g.wCampo(tcStr, QStringLiteral("#006"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
           QStringLiteral("Identificação do Ambiente"));
  g.wCampo(tcStr, QStringLiteral("#007"), QStringLiteral("tpEmit"), 1, 1, 1, TpEmitenteMDFeToStr(ide.tpEmit),
           QStringLiteral("Tipo do Emitente"));
  // ttNenhum means that no type was given, so the element is left out rather than written with
  // some default code.
  if (V300() && ide.tpTransp != ttNenhum)
    g.wCampo(tcStr, QStringLiteral("#007"), QStringLiteral("tpTransp"), 1, 1, 0, TransportadorMDFeToStr(ide.tpTransp),
             QStringLiteral("Tipo de Transportador"));
  g.wCampo(tcInt, QStringLiteral("#008"), QStringLiteral("mod"), 2, 2, 1, ide.modelo.trimmed().toInt(),
           QStringLiteral("Modelo"));
  g.wCampo(tcInt, QStringLiteral("#009"), QStringLiteral("serie"), 1, 3, 1, ide.serie,
           QStringLiteral("Série do Documento Fiscal"));
  g.wCampo(tcInt, QStringLiteral("#010"), QStringLiteral("nMDF"), 1, 9, 1, ide.nMDF,
           QStringLiteral("Número do Manifesto"));
  // Cut from the key, not taken from the model. Before the code come cUF 2, year and month 4, CNPJ
  // 14, model 2, series 3, number 9 and emission type 1, together 35 digits; the 8 digits at index
  // 35 are the code, and the check digit follows at index 43.
  g.wCampo(tcStr, QStringLiteral("#011"), QStringLiteral("cMDF"), 8, 8, 1, FChaveMDFe.mid(35, 8),
           QStringLiteral("Código numérico que compõe a Chave de Acesso"));
  g.wCampo(tcInt, QStringLiteral("#012"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV, QStringLiteral("Digito Verificador"));
  g.wCampo(tcStr, QStringLiteral("#013"), QStringLiteral("modal"), 1, 1, 1, ModalMDFeToStr(ide.modal),
           QStringLiteral("Tipo de Modal"));
  CampoDataHora(QStringLiteral("#014"), QStringLiteral("dhEmi"), ide.dhEmi, 1, QStringLiteral("Data de emissão"));
  g.wCampo(tcStr, QStringLiteral("#015"), QStringLiteral("tpEmis"), 1, 1, 1, TipoEmissaoToStr(ide.tpEmis),
           QStringLiteral("Forma de Emissão do DF-e"));
  g.wCampo(tcStr, QStringLiteral("#016"), QStringLiteral("procEmi"), 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi),
           QStringLiteral("Processo de emissão do DF-e"));
  g.wCampo(tcStr, QStringLiteral("#017"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
           QStringLiteral("Versão do Processo de emissão do DF-e"));
  g.wCampo(tcStr, QStringLiteral("#018"), QStringLiteral("UFIni"), 2, 2, 1, ide.UFIni, kDescSiglaUF);
  if (!UFValida(ide.UFIni)) g.wAlerta(QStringLiteral("#018"), QStringLiteral("UFIni"), kDescSiglaUF, kConteudoInvalido);
  g.wCampo(tcStr, QStringLiteral("#019"), QStringLiteral("UFFim"), 2, 2, 1, ide.UFFim, kDescSiglaUF);
  if (!UFValida(ide.UFFim)) g.wAlerta(QStringLiteral("#019"), QStringLiteral("UFFim"), kDescSiglaUF, kConteudoInvalido);

  for (int i = 0; i < ide.infMunCarrega.Count(); ++i) {
    const TinfMunCarregaCollectionItem& m = ide.infMunCarrega[i];
    g.wGrupo(QStringLiteral("infMunCarrega"), QStringLiteral("#020"));
    g.wCampo(tcInt, QStringLiteral("#021"), QStringLiteral("cMunCarrega"), 7, 7, 1, m.cMunCarrega,
             QStringLiteral("Código do Município de Carregamento"));
    g.wCampo(tcStr, QStringLiteral("#022"), QStringLiteral("xMunCarrega"), 2, 60, 1, m.xMunCarrega,
             QStringLiteral("Nome do Município de Carregamento"));
    g.wGrupo(QStringLiteral("/infMunCarrega"));
  }
  // Checked once after the loop, so a manifest with too many municipalities gets one alert and not
  // one for each extra item.
  Contagem(ide.infMunCarrega.Count(), 50, QStringLiteral("#020"), QStringLiteral("infMunCarrega"));

  for (int i = 0; i < ide.infPercurso.Count(); ++i) {
    g.wGrupo(QStringLiteral("infPercurso"), QStringLiteral("#023"));
    g.wCampo(tcStr, QStringLiteral("#024"), QStringLiteral("UFPer"), 2, 2, 1, ide.infPercurso[i].UFPer,
             QStringLiteral("Sigla da UF do percurso do veículo"));
    g.wGrupo(QStringLiteral("/infPercurso"));
  }
  Contagem(ide.infPercurso.Count(), 25, QStringLiteral("#023"), QStringLiteral("infPercurso"));

  // Without this test an unset date would be written in 3.00 as a trip starting in 1899, because
  // CampoDataHora replaces invalid dates.
  if (ide.dhIniViagem.isValid())
    CampoDataHora(QStringLiteral("#024a"), QStringLiteral("dhIniViagem"), ide.dhIniViagem, 0,
                  QStringLiteral("Data e Hora previstas de Inicio da Viagem"));
  if (MDFe.infMDFe.versao >= 3) {
    // Present with "1" or absent altogether, never "0". The reader takes an absent indicator as
    // tiNao, so nothing is lost.
    if (ide.indCanalVerde == tiSim)
      g.wCampo(tcStr, QStringLiteral("#027"), QStringLiteral("indCanalVerde"), 1, 1, 0, QStringLiteral("1"),
               QStringLiteral("Indicador de Canal Verde"));
    if (ide.indCarregaPosterior == tiSim)
      g.wCampo(tcStr, QStringLiteral("#028"), QStringLiteral("indCarregaPosterior"), 1, 1, 0, QStringLiteral("1"),
               QStringLiteral("Indicador de Carregamento Posterior"));
  }
  g.wGrupo(QStringLiteral("/ide"));
}

// IE and fone are reduced to their digits here, so a model with punctuation reads back without it.
// The model itself keeps its own texts.
void TMDFeW::GerarEmit() {
  TGerador& g = Gerador;
  const Temit& e = MDFe.Emit;
  const TenderEmit& end = e.enderEmit;
  g.wGrupo(QStringLiteral("emit"), QStringLiteral("#025"));
  g.wCampoCNPJCPF(QStringLiteral("#026"), QStringLiteral("026a"), e.CNPJCPF, true, true);
  g.wCampo(tcStr, QStringLiteral("#027"), QStringLiteral("IE"), 2, 14, 1, SomenteNumeros(e.IE),
           QStringLiteral("Inscrição Estadual"));
  g.wCampo(tcStr, QStringLiteral("#028"), QStringLiteral("xNome"), 2, 60, 1, e.xNome,
           QStringLiteral("Razão Social ou Nome"));
  g.wCampo(tcStr, QStringLiteral("#029"), QStringLiteral("xFant"), 1, 60, 0, e.xFant, QStringLiteral("Nome de Fantasia"));

  // The municipality completed from the IBGE files (the model is not changed).
  int cMun = end.cMun;
  QString xMun = end.xMun;
  const QString uf = end.UF;
  // At most one of the two lookups runs. A missing code is searched by name and UF; otherwise a
  // missing name is searched by UF and code. The name EXTERIOR with code 0, and the code 9999999
  // without a name, stay as they are.
  if (Opcoes.NormatizarMunicipios) {
    if (cMun == 0 && xMun != QLatin1String("EXTERIOR"))
      cMun = ObterCodigoMunicipio(xMun, uf, Opcoes.PathArquivoMunicipios);
    else if (xMun.isEmpty() && cMun != 9999999)
      xMun = ObterNomeMunicipio(uf, cMun, Opcoes.PathArquivoMunicipios);
  }
  g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("#030"));
  g.wCampo(tcStr, QStringLiteral("#031"), QStringLiteral("xLgr"), 2, 60, 1, end.xLgr, QStringLiteral("Logradouro"));
  // The option can change the form of the number; the round trip test, for one, reads "005" back.
  g.wCampo(tcStr, QStringLiteral("#032"), QStringLiteral("nro"), 1, 60, 1,
           AjustarNumeroEndereco(Opcoes.AjustarTagNro(), end.nro), QStringLiteral("Número"));
  g.wCampo(tcStr, QStringLiteral("#033"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl,
           QStringLiteral("Complemento (Endereço)"));
  g.wCampo(tcStr, QStringLiteral("#034"), QStringLiteral("xBairro"), 2, 60, 1, end.xBairro, QStringLiteral("Bairro"));
  g.wCampo(tcInt, QStringLiteral("#035"), QStringLiteral("cMun"), 7, 7, 1, cMun, kDescMunicipio);
  if (!CodigoMunicipioValido(end.cMun))
    g.wAlerta(QStringLiteral("#035"), QStringLiteral("cMun"), kDescMunicipio, kConteudoInvalido);
  g.wCampo(tcStr, QStringLiteral("#036"), QStringLiteral("xMun"), 1, 60, 1, xMun, kDescNomeMunicipio);
  g.wCampo(tcInt, QStringLiteral("#037"), QStringLiteral("CEP"), 8, 8, 0, end.CEP, QStringLiteral("CEP"));
  g.wCampo(tcStr, QStringLiteral("#038"), QStringLiteral("UF"), 2, 2, 1, uf, kDescSiglaUF);
  if (!UFValida(uf)) g.wAlerta(QStringLiteral("#038"), QStringLiteral("UF"), kDescSiglaUF, kConteudoInvalido);
  g.wCampo(tcStr, QStringLiteral("#039"), QStringLiteral("fone"), 7, 12, 0, SomenteNumeros(end.fone),
           QStringLiteral("Telefone"));
  g.wCampo(tcStr, QStringLiteral("#040"), QStringLiteral("email"), 1, 60, 0, end.email,
           QStringLiteral("Endereço de Email"));
  g.wGrupo(QStringLiteral("/enderEmit"));
  g.wGrupo(QStringLiteral("/emit"));
}

// An access key of a carried document: its digits, checked when present.
void TMDFeW::GerarChave(const QString& ID, const QString& Tag, const QString& Chave, const QString& Descricao) {
  // Separators in the key are dropped, so a key typed in blocks of four with spaces still gives
  // its 44 digits.
  const QString digitos = SomenteNumeros(Chave);
  Gerador.wCampo(tcEsp, ID, Tag, 44, 44, 1, digitos, Descricao);
  // An empty key gets no second alert from here: the field is mandatory, and its absence is left
  // to wCampo. A key that is present must also be valid as a key, beyond having the right length.
  if (!digitos.isEmpty() && !ChaveAcessoValida(digitos)) Gerador.wAlerta(ID, Tag, Descricao, kConteudoInvalido);
}

// Shared by every kind of carried document. An empty list writes nothing. Within a unit the order
// is its seals, then its load units with their own seals and quantity, then its own quantity.
void TMDFeW::GerarInfUnidTransp(const TinfUnidTranspCTeCollection& Unidades) {
  TGerador& g = Gerador;
  for (int i = 0; i < Unidades.Count(); ++i) {
    const TinfUnidTranspCollectionItem& u = Unidades[i];
    g.wGrupo(QStringLiteral("infUnidTransp"), QStringLiteral("#051"));
    g.wCampo(tcStr, QStringLiteral("#052"), QStringLiteral("tpUnidTransp"), 1, 1, 1, UnidTranspToStr(u.tpUnidTransp),
             QStringLiteral("Tipo de Unidade de Transporte"));
    g.wCampo(tcStr, QStringLiteral("#053"), QStringLiteral("idUnidTransp"), 1, 20, 1, u.idUnidTransp,
             QStringLiteral("Identificação da Unidade de Transporte"));
    for (int j = 0; j < u.lacUnidTransp.Count(); ++j) {
      g.wGrupo(QStringLiteral("lacUnidTransp"), QStringLiteral("#054"));
      g.wCampo(tcStr, QStringLiteral("#055"), QStringLiteral("nLacre"), 1, 20, 1, u.lacUnidTransp[j].nLacre, kDescLacre);
      g.wGrupo(QStringLiteral("/lacUnidTransp"));
    }
    for (int j = 0; j < u.infUnidCarga.Count(); ++j) {
      const TinfUnidCargaCollectionItem& c = u.infUnidCarga[j];
      g.wGrupo(QStringLiteral("infUnidCarga"), QStringLiteral("#056"));
      g.wCampo(tcStr, QStringLiteral("#057"), QStringLiteral("tpUnidCarga"), 1, 1, 1, UnidCargaToStr(c.tpUnidCarga),
               QStringLiteral("Tipo de Unidade de Carga"));
      g.wCampo(tcStr, QStringLiteral("#058"), QStringLiteral("idUnidCarga"), 1, 20, 1, c.idUnidCarga,
               QStringLiteral("Identificação da Unidade de Carga"));
      for (int k = 0; k < c.lacUnidCarga.Count(); ++k) {
        g.wGrupo(QStringLiteral("lacUnidCarga"), QStringLiteral("#059"));
        g.wCampo(tcStr, QStringLiteral("#060"), QStringLiteral("nLacre"), 1, 20, 1, c.lacUnidCarga[k].nLacre,
                 kDescLacre);
        g.wGrupo(QStringLiteral("/lacUnidCarga"));
      }
      g.wCampo(tcDe2, QStringLiteral("#061"), QStringLiteral("qtdRat"), 1, 5, 0, c.qtdRat,
               QStringLiteral("Quantidade Rateada"));
      g.wGrupo(QStringLiteral("/infUnidCarga"));
    }
    // Has the same tag as the quantity of each load unit, and only its place tells them apart. It
    // must stay outside infUnidCarga, directly under infUnidTransp, or a reader would give it to a
    // load unit.
    g.wCampo(tcDe2, QStringLiteral("#062"), QStringLiteral("qtdRat"), 1, 5, 0, u.qtdRat,
             QStringLiteral("Quantidade Rateada"));
    g.wGrupo(QStringLiteral("/infUnidTransp"));
  }
}

// Does not test the layout: the callers do, and call it for 3.00 only. The limit of 990 holds for
// each carried document, not for the manifest.
void TMDFeW::GerarPeri(const TPeriCTeCollection& Peri) {
  TGerador& g = Gerador;
  for (int i = 0; i < Peri.Count(); ++i) {
    const TPeriCollectionItem& p = Peri[i];
    g.wGrupo(QStringLiteral("peri"), QStringLiteral("#89"));
    g.wCampo(tcStr, QStringLiteral("#90"), QStringLiteral("nONU"), 1, 4, 1, p.nONU, QStringLiteral("Número ONU/UN"));
    g.wCampo(tcStr, QStringLiteral("#91"), QStringLiteral("xNomeAE"), 1, 150, 1, p.xNomeAE,
             QStringLiteral("Nome apropriado para embarque do produto"));
    g.wCampo(tcStr, QStringLiteral("#92"), QStringLiteral("xClaRisco"), 1, 40, 1, p.xClaRisco,
             QStringLiteral("Classe e Risco secundário"));
    g.wCampo(tcStr, QStringLiteral("#93"), QStringLiteral("grEmb"), 1, 6, 0, p.grEmb, QStringLiteral("Grupo de Embalagem"));
    g.wCampo(tcStr, QStringLiteral("#94"), QStringLiteral("qTotProd"), 1, 20, 1, p.qTotProd,
             QStringLiteral("Quantidade total por produto"));
    g.wCampo(tcStr, QStringLiteral("#95"), QStringLiteral("qVolTipo"), 1, 60, 0, p.qVolTipo,
             QStringLiteral("Quantidade e tipo de volumes"));
    g.wGrupo(QStringLiteral("/peri"));
  }
  Contagem(Peri.Count(), 990, QStringLiteral("#89"), QStringLiteral("peri"));
}

// Writes the carried documents grouped by the municipality where they are unloaded. The infDoc
// group itself is written even when there is no municipality. The limits of 10000 apply to each
// list of one municipality.
void TMDFeW::GerarInfDoc() {
  TGerador& g = Gerador;
  const TinfMunDescargaCollection& municipios = MDFe.infDoc.infMunDescarga;
  const TTpEmitenteMDFe tpEmit = MDFe.Ide.tpEmit;
  const QString descReentrega = kDescIndReentrega;
  g.wGrupo(QStringLiteral("infDoc"), QStringLiteral("#040"));
  for (int i = 0; i < municipios.Count(); ++i) {
    const TinfMunDescargaCollectionItem& m = municipios[i];
    g.wGrupo(QStringLiteral("infMunDescarga"), QStringLiteral("#045"));
    g.wCampo(tcInt, QStringLiteral("#046"), QStringLiteral("cMunDescarga"), 7, 7, 1, m.cMunDescarga, kDescMunicipio);
    if (!CodigoMunicipioValido(m.cMunDescarga))
      g.wAlerta(QStringLiteral("#045"), QStringLiteral("cMunDescarga"), kDescMunicipio, kConteudoInvalido);
    g.wCampo(tcStr, QStringLiteral("#046"), QStringLiteral("xMunDescarga"), 2, 60, 1, m.xMunDescarga,
             kDescNomeMunicipio);

    // The type of issuer decides which lists are used. A transport company gets infCTe and infCT;
    // any other issuer gets infNFe and infNF. Entries in the lists of the other kind are left out
    // without an alert, so tpEmit must be set to match the documents.
    if (tpEmit == teTransportadora) {
      for (int j = 0; j < m.infCTe.Count(); ++j) {
        const TinfCTeCollectionItem& d = m.infCTe[j];
        g.wGrupo(QStringLiteral("infCTe"), QStringLiteral("#048"));
        GerarChave(QStringLiteral("#049"), QStringLiteral("chCTe"), d.chCTe,
                   QStringLiteral("Chave de acesso do CT-e referenciado"));
        g.wCampo(tcStr, QStringLiteral("#050"), QStringLiteral("SegCodBarra"), 44, 44, 0, d.SegCodBarra,
                 QStringLiteral("Segundo código de barras"));
        if (V300())
          g.wCampo(tcStr, QStringLiteral("#050"), QStringLiteral("indReentrega"), 1, 1, 0, d.indReentrega,
                   descReentrega);
        GerarInfUnidTransp(d.infUnidTransp);
        if (V300()) {
          GerarPeri(d.peri);
          // Only for air transport in 3.00, and only when one of the two quantities is not zero.
          // Both elements are then written: a total of 10 with a partial of 0 still gives the
          // whole group, while 0 and 0 gives none.
          if (MDFe.Ide.modal == moAereo && (d.infEntregaParcial.qtdTotal != 0 || d.infEntregaParcial.qtdParcial != 0)) {
            g.wGrupo(QStringLiteral("infEntregaParcial"), QStringLiteral("#96"));
            g.wCampo(tcDe4, QStringLiteral("#97"), QStringLiteral("qtdTotal"), 1, 15, 1, d.infEntregaParcial.qtdTotal,
                     QStringLiteral("Quantidade Total"));
            g.wCampo(tcDe4, QStringLiteral("#98"), QStringLiteral("qtdParcial"), 1, 15, 1,
                     d.infEntregaParcial.qtdParcial, QStringLiteral("Quantidade Parcial"));
            g.wGrupo(QStringLiteral("/infEntregaParcial"));
          }
        }
        g.wGrupo(QStringLiteral("/infCTe"));
      }
      Contagem(m.infCTe.Count(), 10000, QStringLiteral("#048"), QStringLiteral("infCTe"));
      // These documents have no access key and are identified by number, series, subseries and
      // date. They have neither indReentrega nor peri in any layout, which is why no version is
      // tested here.
      for (int j = 0; j < m.infCT.Count(); ++j) {
        const TinfCTCollectionItem& d = m.infCT[j];
        g.wGrupo(QStringLiteral("infCT"), QStringLiteral("#051"));
        g.wCampo(tcStr, QStringLiteral("#052"), QStringLiteral("nCT"), 1, 20, 1, d.nCT, QStringLiteral("Número do CT"));
        g.wCampo(tcInt, QStringLiteral("#053"), QStringLiteral("serie"), 1, 3, 1, d.serie,
                 QStringLiteral("Série do Documento Fiscal"));
        g.wCampo(tcInt, QStringLiteral("#054"), QStringLiteral("subser"), 1, 2, 1, d.subser,
                 QStringLiteral("Subsérie do CT"));
        // Ten characters: the date alone, with no time or zone, so it does not go through
        // CampoDataHora.
        g.wCampo(tcDat, QStringLiteral("#055"), QStringLiteral("dEmi"), 10, 10, 1, QVariant(d.dEmi),
                 QStringLiteral("Data de emissão"));
        g.wCampo(tcDe2, QStringLiteral("#056"), QStringLiteral("vCarga"), 1, 15, 1, d.vCarga,
                 QStringLiteral("Valor do documento"));
        GerarInfUnidTransp(d.infUnidTransp);
        g.wGrupo(QStringLiteral("/infCT"));
      }
      Contagem(m.infCT.Count(), 10000, QStringLiteral("#051"), QStringLiteral("infCT"));
    } else {
      // Same shape as infCTe but without the partial delivery, which belongs to the CT-e alone.
      for (int j = 0; j < m.infNFe.Count(); ++j) {
        const TinfNFeCollectionItem& d = m.infNFe[j];
        g.wGrupo(QStringLiteral("infNFe"), QStringLiteral("#057"));
        GerarChave(QStringLiteral("#058"), QStringLiteral("chNFe"), d.chNFe,
                   QStringLiteral("Chave de acesso das NF-e referenciadas"));
        g.wCampo(tcStr, QStringLiteral("#059"), QStringLiteral("SegCodBarra"), 44, 44, 0, d.SegCodBarra,
                 QStringLiteral("Segundo código de barras"));
        if (V300())
          g.wCampo(tcStr, QStringLiteral("#050"), QStringLiteral("indReentrega"), 1, 1, 0, d.indReentrega,
                   descReentrega);
        GerarInfUnidTransp(d.infUnidTransp);
        if (V300()) GerarPeri(d.peri);
        g.wGrupo(QStringLiteral("/infNFe"));
      }
      Contagem(m.infNFe.Count(), 10000, QStringLiteral("#057"), QStringLiteral("infNFe"));
      for (int j = 0; j < m.infNF.Count(); ++j) {
        const TinfNFCollectionItem& d = m.infNF[j];
        g.wGrupo(QStringLiteral("infNF"), QStringLiteral("#060"));
        g.wCampoCNPJ(QStringLiteral("#061"), d.CNPJ, 1058, true);
        g.wCampo(tcStr, QStringLiteral("#062"), QStringLiteral("UF"), 2, 2, 1, d.UF, QStringLiteral("Inscrição Estadual"));
        // The model keeps the number as an integer while the field is text, hence the conversion.
        // It writes no leading zeros: 123 gives "123".
        g.wCampo(tcStr, QStringLiteral("#063"), QStringLiteral("nNF"), 1, 20, 1, QString::number(d.nNF),
                 QStringLiteral("Número do Documento Fiscal"));
        g.wCampo(tcInt, QStringLiteral("#064"), QStringLiteral("serie"), 1, 3, 1, d.serie,
                 QStringLiteral("Série do Documento Fiscal"));
        g.wCampo(tcDat, QStringLiteral("#065"), QStringLiteral("dEmi"), 10, 10, 1, QVariant(d.dEmi),
                 QStringLiteral("Data de emissão"));
        g.wCampo(tcDe2, QStringLiteral("#066"), QStringLiteral("vNF"), 1, 15, 1, d.vNF,
                 QStringLiteral("Valor do documento"));
        g.wCampo(tcInt, QStringLiteral("#067"), QStringLiteral("PIN"), 2, 9, 0, d.PIN, QStringLiteral("PIN SUFRAMA"));
        GerarInfUnidTransp(d.infUnidTransp);
        g.wGrupo(QStringLiteral("/infNF"));
      }
      Contagem(m.infNF.Count(), 10000, QStringLiteral("#060"), QStringLiteral("infNF"));
    }
    // Depends on the modal and not on the issuer, so on water these manifests come in addition to
    // the documents of either branch above.
    if (MDFe.Ide.modal == moAquaviario) {
      for (int j = 0; j < m.infMDFeTransp.Count(); ++j) {
        const TinfMDFeTranspCollectionItem& d = m.infMDFeTransp[j];
        g.wGrupo(QStringLiteral("infMDFeTransp"), QStringLiteral("#057"));
        GerarChave(QStringLiteral("#058"), QStringLiteral("chMDFe"), d.chMDFe,
                   QStringLiteral("Chave de acesso das NF-e referenciadas"));
        if (V300())
          g.wCampo(tcStr, QStringLiteral("#050"), QStringLiteral("indReentrega"), 1, 1, 0, d.indReentrega,
                   descReentrega);
        GerarInfUnidTransp(d.infUnidTransp);
        if (V300()) GerarPeri(d.peri);
        g.wGrupo(QStringLiteral("/infMDFeTransp"));
      }
      Contagem(m.infMDFeTransp.Count(), 10000, QStringLiteral("#057"), QStringLiteral("infMDFeTransp"));
    }
    g.wGrupo(QStringLiteral("/infMunDescarga"));
  }
  // Counts the municipalities of the whole manifest, unlike the limits above, which start anew in
  // each one.
  Contagem(municipios.Count(), 100, QStringLiteral("#045"), QStringLiteral("infMunDescarga"));
  g.wGrupo(QStringLiteral("/infDoc"));
}

// Writes one seg group for each policy, holding who is responsible, the insurer, the policy number
// and the endorsements. GerarXml calls it for 3.00 only.
void TMDFeW::GerarSeg() {
  TGerador& g = Gerador;
  for (int i = 0; i < MDFe.seg.Count(); ++i) {
    const TSegCollectionItem& s = MDFe.seg[i];
    g.wGrupo(QStringLiteral("seg"), QStringLiteral("#118"));
    g.wGrupo(QStringLiteral("infResp"), QStringLiteral("#119"));
    g.wCampo(tcStr, QStringLiteral("#120"), QStringLiteral("respSeg"), 1, 1, 1, RspSegMDFeToStr(s.respSeg),
             QStringLiteral("Responsável pelo Seguro"));
    // The CNPJ or CPF is written only when the one responsible is the taker of the service. For
    // the other case a value in the model is left out, so it does not come back when the XML is
    // read.
    if (s.respSeg == rsTomadorServico)
      g.wCampoCNPJCPF(QStringLiteral("#121"), QStringLiteral("#122"), s.CNPJCPF, false, true);
    g.wGrupo(QStringLiteral("/infResp"));
    // The name decides whether the insurer exists: a CNPJ without xSeg is not written.
    if (!s.xSeg.isEmpty()) {
      g.wGrupo(QStringLiteral("infSeg"), QStringLiteral("#123"));
      g.wCampo(tcStr, QStringLiteral("#124"), QStringLiteral("xSeg"), 1, 30, 1, s.xSeg,
               QStringLiteral("Nome da Seguradora"));
      // Optional: an insurer without CNPJ writes no element (and no alert).
      if (!SomenteNumeros(s.CNPJ).isEmpty()) g.wCampoCNPJ(QStringLiteral("#125"), s.CNPJ, 1058, false);
      g.wGrupo(QStringLiteral("/infSeg"));
    }
    g.wCampo(tcStr, QStringLiteral("#126"), QStringLiteral("nApol"), 1, 20, 0, s.nApol,
             QStringLiteral("Número da Apólice"));
    // The numbers repeat directly under seg, with no group around each one.
    for (int j = 0; j < s.aver.Count(); ++j)
      g.wCampo(tcStr, QStringLiteral("#127"), QStringLiteral("nAver"), 1, 40, 0, s.aver[j].nAver,
               QStringLiteral("Número da Averbação"));
    Contagem(s.aver.Count(), 990, QStringLiteral("#369"), QStringLiteral("nAver"));
    g.wGrupo(QStringLiteral("/seg"));
  }
  Contagem(MDFe.seg.Count(), 990, QStringLiteral("#118"), QStringLiteral("seg"),
           QStringLiteral("Informações de seguro da carga"));
}

// Writes the totals as the model has them and does not count the documents in infDoc, so the
// caller must keep both in step. The five counts are optional; the value, the unit and the weight
// are mandatory. The value goes with two decimals and the weight with four.
void TMDFeW::GerarTot() {
  TGerador& g = Gerador;
  const Ttot& t = MDFe.tot;
  g.wGrupo(QStringLiteral("tot"), QStringLiteral("#068"));
  g.wCampo(tcInt, QStringLiteral("#069"), QStringLiteral("qCTe"), 1, 4, 0, t.qCTe,
           QStringLiteral("Quantidade total de CTe relacionados no Manifesto"));
  g.wCampo(tcInt, QStringLiteral("#070"), QStringLiteral("qCT"), 1, 4, 0, t.qCT,
           QStringLiteral("Quantidade total de CT relacionados no Manifesto"));
  g.wCampo(tcInt, QStringLiteral("#071"), QStringLiteral("qNFe"), 1, 4, 0, t.qNFe,
           QStringLiteral("Quantidade total de NFe relacionados no Manifesto"));
  g.wCampo(tcInt, QStringLiteral("#072"), QStringLiteral("qNF"), 1, 4, 0, t.qNF,
           QStringLiteral("Quantidade total de NF relacionados no Manifesto"));
  g.wCampo(tcInt, QStringLiteral("#072"), QStringLiteral("qMDFe"), 1, 4, 0, t.qMDFe,
           QStringLiteral("Quantidade total de NF relacionados no Manifesto"));
  g.wCampo(tcDe2, QStringLiteral("#073"), QStringLiteral("vCarga"), 1, 15, 1, t.vCarga,
           QStringLiteral("Valor do documento"));
  g.wCampo(tcStr, QStringLiteral("#074"), QStringLiteral("cUnid"), 2, 2, 1, UnidMedToStr(t.cUnid),
           QStringLiteral("Código da unidade de medida"));
  g.wCampo(tcDe4, QStringLiteral("#075"), QStringLiteral("qCarga"), 1, 15, 1, t.qCarga,
           QStringLiteral("Peso Bruto Total da Carga / Mercadoria Transportada"));
  g.wGrupo(QStringLiteral("/tot"));
}

// Each seal has a lacres group of its own with a single number. These are the seals of the
// manifest, apart from those of the transport and load units written by GerarInfUnidTransp.
void TMDFeW::GerarLacres() {
  TGerador& g = Gerador;
  for (int i = 0; i < MDFe.lacres.Count(); ++i) {
    g.wGrupo(QStringLiteral("lacres"), QStringLiteral("#076"));
    g.wCampo(tcStr, QStringLiteral("#077"), QStringLiteral("nLacre"), 1, 60, 1, MDFe.lacres[i].nLacre, kDescLacre);
    g.wGrupo(QStringLiteral("/lacres"));
  }
  Contagem(MDFe.lacres.Count(), 990, QStringLiteral("#076"), QStringLiteral("lacres"), QStringLiteral("Grupo de lacres"));
}

// One group for each person or company allowed to obtain the XML, ten at most.
void TMDFeW::GerarAutXML() {
  TGerador& g = Gerador;
  for (int i = 0; i < MDFe.autXML.Count(); ++i) {
    g.wGrupo(QStringLiteral("autXML"), QStringLiteral("#140"));
    g.wCampoCNPJCPF(QStringLiteral("#141"), QStringLiteral("#142"), MDFe.autXML[i].CNPJCPF, true, true);
    g.wGrupo(QStringLiteral("/autXML"));
  }
  Contagem(MDFe.autXML.Count(), 10, QStringLiteral("#140"), QStringLiteral("autXML"));
}

void TMDFeW::GerarInfAdic() {
  const TinfAdic& a = MDFe.infAdic;
  // Both elements are optional, so without this test a manifest with neither would get an empty
  // infAdic group.
  if (a.infAdFisco.isEmpty() && a.infCpl.isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("#078"));
  g.wCampo(tcStr, QStringLiteral("#079"), QStringLiteral("infAdFisco"), 1, 2000, 0, a.infAdFisco,
           QStringLiteral("Informações adicionais de interesse do Fisco"));
  g.wCampo(tcStr, QStringLiteral("#080"), QStringLiteral("infCpl"), 1, 2000, 0, a.infCpl,
           QStringLiteral("Informações complementares de interesse do contribuinte"));
  g.wGrupo(QStringLiteral("/infAdic"));
}

void TMDFeW::GerarInfRespTec() {
  const TinfRespTec& r = MDFe.infRespTec;
  // The CNPJ stands for the whole contact: without it the name, email and phone are not written,
  // even when filled.
  if (r.CNPJ.isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infRespTec"), QStringLiteral("#081"));
  g.wCampoCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true);
  g.wCampo(tcStr, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato,
           QStringLiteral("Nome do Contato"));
  g.wCampo(tcStr, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email,
           QStringLiteral("Endereço de Email"));
  g.wCampo(tcStr, QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone, QStringLiteral("Telefone"));
  // Number and code come from the writer, which has them from the configuration, and not from the
  // idCSRT and hashCSRT of the model. They go together: with one of them missing neither element
  // is written.
  if (IdCSRT != 0 && !CSRT.isEmpty()) {
    g.wCampo(tcInt, QStringLiteral("#086"), QStringLiteral("idCSRT"), 3, 3, 1, IdCSRT,
             QStringLiteral("Identificador CSRT - Código de Segurança do Responsável Técnico"));
    // The hash takes in the access key, so it differs from one manifest to the next and cannot be
    // worked out before GerarXml has built the key. A SHA-1 digest of 20 bytes takes 28 characters
    // in Base64, the fixed length asked for here.
    g.wCampo(tcStr, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1, CalcularHashCSRT(CSRT, FChaveMDFe),
             QStringLiteral("Hash do CSRT - Código de Segurança do Responsável Técnico"));
  }
  g.wGrupo(QStringLiteral("/infRespTec"));
}

void TMDFeW::GerarInfMDFeSupl() {
  const QString& qr = MDFe.infMDFeSupl.qrCodMDFe;
  // Without the QR text the group is left out, as it holds nothing else.
  if (qr.isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infMDFeSupl"));
  // The CDATA section lets the & between the parameters of the address stand as it is. The final
  // false is for this text, which brings its own markup: escaping it would turn the markers into
  // plain content. The markers add 12 characters to the value passed.
  g.wCampo(tcStr, QStringLiteral("#196"), QStringLiteral("qrCodMDFe"), 50, 1000, 1,
           QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>"),
           QStringLiteral("Texto com o QR-Code impresso no DAMDFE"), false);
  g.wGrupo(QStringLiteral("/infMDFeSupl"));
}

// Writes the signature block from the values in the model; it signs nothing. The choice depends on
// the option and on how many of the digest, the signature value and the certificate are filled.
void TMDFeW::GerarAssinatura() {
  TSignature& s = MDFe.signature;
  const int preenchidos =
      int(!s.DigestValue.isEmpty()) + int(!s.SignatureValue.isEmpty()) + int(!s.X509Certificate.isEmpty());
  bool gerar = false;
  switch (Opcoes.GerarTagAssinatura) {
    case taSempre: gerar = true; break;
    case taNunca: gerar = false; break;
    // A signature counts as present with all three values and as absent with none. With one or two
    // filled, neither this option nor the next writes the block.
    case taSomenteSeAssinada: gerar = preenchidos == 3; break;
    case taSomenteParaNaoAssinada: gerar = preenchidos == 0; break;
  }
  if (!gerar) return;
  // The digits of the Id are the key, so "MDFe" followed by the key becomes "#MDFe" followed by
  // the same key, which is what ties the signature to infMDFe. The value stays in the model.
  s.URI = QStringLiteral("#MDFe") + SomenteNumeros(MDFe.infMDFe.Id);
  // The signature is written by a generator of its own, which has to be told about the indentation
  // to match the rest of the document. Its text is then appended as it is.
  s.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
  s.GerarXML();
  Gerador.wTexto(s.Gerador.ArquivoFormatoXML);
}

// protMDFe of the processed document; every value is escaped, so an
// authority text such as "A & B <c>" keeps the document well-formed.
QString TMDFeW::ProtocoloMDFe() const {
  // A version not filled in is taken as 1.00. The point is given explicitly, so 3 is written as
  // "3.00" whatever the decimal separator of the system.
  const double versao = MDFe.infMDFe.versao <= 0 ? 1.0 : MDFe.infMDFe.versao;
  return MDFe.procMDFe.ProtocoloDosMembros(FloatParaTexto(versao, QLatin1Char('.'), QStringLiteral("#0.00")));
}

// Overwrites these five fields of the model with fixed values and the configuration, whatever the
// caller had put there. It must run before GerarXml: the model code and the emission type enter
// the access key, and the version chooses the layout.
void PrepararMDFe(TMDFe& MDFe, const TConfiguracoesMDFe& Configuracoes) {
  // The fiscal model code of the MDF-e, kept as text and turned into a number by GerarXml.
  MDFe.Ide.modelo = QStringLiteral("58");
  MDFe.infMDFe.versao = VersaoMDFeToDbl(Configuracoes.Geral().VersaoDF);
  MDFe.Ide.verProc = QStringLiteral("VOZaMDFe");
  MDFe.Ide.tpAmb = Configuracoes.WebServices().Ambiente;
  MDFe.Ide.tpEmis = Configuracoes.Geral().FormaEmissao;
}

// Copies the settings as they are now; later changes to the configuration reach the writer only
// through another call. It must run before GerarXml and leaves the manifest itself alone.
void ConfigurarEscritor(TMDFeW& Escritor, const TConfiguracoesMDFe& Configuracoes) {
  const TGeralConfMDFe& geral = Configuracoes.Geral();
  Escritor.Gerador.Opcoes.FormatoAlerta = geral.FormatoAlerta();
  Escritor.Gerador.Opcoes.RetirarAcentos = geral.RetirarAcentos;
  Escritor.Gerador.Opcoes.RetirarEspacos = geral.RetirarEspacos;
  Escritor.Gerador.Opcoes.IdentarXML = geral.IdentarXML;
  Escritor.Opcoes.NormatizarMunicipios = Configuracoes.Arquivos().NormatizarMunicipios;
  Escritor.Opcoes.PathArquivoMunicipios = Configuracoes.Arquivos().PathArquivoMunicipios;
  // Not a member of the writer: the zone setting goes to the object that ObterTimeZoneConf gives,
  // so it stays in force after this writer is gone. It must be in place before the dates of a 3.00
  // document are written.
  ObterTimeZoneConf().Assign(Configuracoes.WebServices().TimeZoneConf);
  // GerarInfRespTec needs both; a zero number or an empty code leaves the CSRT elements out.
  Escritor.IdCSRT = Configuracoes.RespTec().IdCSRT;
  Escritor.CSRT = Configuracoes.RespTec().CSRT;
}
