/*
 * Turns the rows of a stored manifest into the MDF-e model, then has the component generate and
 * write the XML. Salvar checks the id and wraps the failures of Construir, which runs the manifest
 * statement and its direct details first, then empties the batch and fills identification, issuer,
 * road modal, documents and totals from those open queries. NF-e, transport units and unit seals
 * are queried on the way, once per parent row. Issuer data comes from the global Empresa, not from
 * the manifest's rows. Validar and ChaveMDFe look at whatever the batch holds at that moment, so
 * they belong after Salvar.
 */
#include "documents/URaizXMLMDFe.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "documents/uConsultaRaiz.h"
#include "documents/uRaizXML.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>

namespace {

using ConsultaRaiz::TConsulta;

QString TextoMDFe(const TConsulta& q, const char* campo) { return ConsultaRaiz::Texto(q, campo); }

// A coded column as a 64-bit integer; " " + label + " inválido" otherwise.
std::int64_t CodigoMDFe(const TConsulta& q, const char* campo, const char* rotulo) {
  // The label goes through fromUtf8 because callers pass accented literals such as "Tipo
  // proprietário".
  return TRaizXML::ConverterInteiro(TextoMDFe(q, campo), QString::fromUtf8(rotulo));
}

// The vehicle columns both kinds of vehicle carry.
template <class TVeiculo>
void PreencherVeiculoMDFe(TVeiculo& v, const TConsulta& q) {
  // A template because the traction vehicle and the trailer are separate model types that share
  // these member names. tpRod, tpCar and UF stay with the caller, since only the traction vehicle
  // has tpRod.
  v.cInt = TextoMDFe(q, "cInt");
  v.placa = TextoMDFe(q, "placaVeiculo");
  v.RENAVAM = TextoMDFe(q, "RENAVAM");
  // toInt gives 0 for NULL or text that is not a number, so these three columns raise no error,
  // unlike the coded ones read through CodigoMDFe.
  v.tara = q.value(QStringLiteral("tara")).toInt();
  v.capKG = q.value(QStringLiteral("capKG")).toInt();
  v.capM3 = q.value(QStringLiteral("capM3")).toInt();
}

// The owner of a vehicle row; false when the row has none.
bool PreencherProprietarioMDFe(pmdfeMDFe::Tprop& p, const TConsulta& q) {
  // idPessoa comes from v.*, so this tests the vehicle's own link to a person. On false nothing in
  // p has been touched.
  if (q.value(QStringLiteral("idPessoa")).isNull()) return false;
  p.CNPJCPF = TextoMDFe(q, "cpfCnpj");
  p.RNTRC = TextoMDFe(q, "rntc");
  p.xNome = TextoMDFe(q, "razaoSocial");
  p.UF = TextoMDFe(q, "ufPes");
  // The stored code is cast without an offset, so the enum's ordinals have to match the column's
  // values; tpEmit and tpUnidTransp are shifted by one instead.
  p.tpProp = TpcteProp(CodigoMDFe(q, "tipoProp", "Tipo proprietário"));
  return true;
}

// Shared by traction ('T') and trailers ('R'), chosen by the second bound value. The LEFT JOINs
// keep a vehicle that has no owner, or whose owner has no city. The owner's state is renamed ufPes
// because v.* already brings the vehicle's own UF, and both are read by name.
const char* const kSqlVeiculosMDFe =
    "SELECT v.*, p.razaoSocial, p.cpfCnpj, p.rntc, c.uf AS ufPes FROM veiculos v "
    "LEFT JOIN pessoas p ON p.idPessoa = v.idPessoa LEFT JOIN cidades c ON c.codCidade = p.codCidade "
    "WHERE v.idManifesto = ? AND v.tipo = ? ORDER BY v.idVeiculo";

}  // namespace

// The builder's statements, each prepared once.
struct TRaizXMLMDFe::Construcao {
  explicit Construcao(QSqlDatabase db)
      : manifesto(db, QStringLiteral(
                          "SELECT idAidf, tpEmit, serie, numMDF, dtEmissao, hrEmissao, chaveMDFe, UFIni, UFFim, "
                          "dtIniViagem, hrIniViagem, RNTRC, codAgPorto, vCarga, pesoCarga, infAdFisco, infCpl "
                          "FROM manifesto WHERE idManifesto = ?")),
        carregamento(db, QStringLiteral("SELECT cm.codCidade, c.cidade, cm.idCidadeManifesto FROM cidade_manifesto cm "
                                        "JOIN cidades c ON c.codCidade = cm.codCidade "
                                        "WHERE cm.idManifesto = ? AND cm.tipo = ? ORDER BY cm.idCidadeManifesto")),
        percurso(db, QStringLiteral("SELECT UFPer FROM percuso WHERE idManifesto = ? ORDER BY idItem")),
        tracao(db, QLatin1String(kSqlVeiculosMDFe)),
        reboques(db, QLatin1String(kSqlVeiculosMDFe)),
        motoristas(db, QStringLiteral("SELECT p.razaoSocial, p.cpfCnpj FROM motorista m "
                                      "JOIN pessoas p ON p.idPessoa = m.idPessoa WHERE m.idManifesto = ? "
                                      "ORDER BY m.idMotorista")),
        vales(db, QStringLiteral("SELECT CNPJForn, CNPJPg, nCompra FROM vales_ped WHERE idManifesto = ? "
                                 "ORDER BY idValesPed")),
        descarga(db, QStringLiteral("SELECT cm.codCidade, c.cidade, cm.idCidadeManifesto FROM cidade_manifesto cm "
                                    "JOIN cidades c ON c.codCidade = cm.codCidade "
                                    "WHERE cm.idManifesto = ? AND cm.tipo = ? ORDER BY cm.idCidadeManifesto")),
        nfes(db, QStringLiteral("SELECT idNfeManifesto, chaveNFe FROM nfe_manifesto WHERE idCidadeManifesto = ? "
                                "ORDER BY idNfeManifesto")),
        unidades(db, QStringLiteral("SELECT tpUnidTransp, identiUnidTransp, idUnidTransp FROM unidades_transporte "
                                    "WHERE idNfeManifesto = ? ORDER BY idUnidTransp")),
        lacresUnidade(db, QStringLiteral("SELECT nLacre FROM lacres WHERE idUnidTransp = ? ORDER BY idLacre")),
        lacres(db, QStringLiteral("SELECT nLacre FROM lacres WHERE idManifesto = ? ORDER BY idLacre")) {}

  // Loading and unloading cities, like traction and trailers, have the same SQL but separate
  // objects: Construir runs them all before it reads them, and a second run on a shared object
  // would replace the first one's rows. nfes, unidades and lacresUnidade are run again inside
  // nested loops, so each level needs its own cursor.
  TConsulta manifesto, carregamento, percurso, tracao, reboques, motoristas, vales, descarga, nfes, unidades,
      lacresUnidade, lacres;
};

TRaizXMLMDFe::TRaizXMLMDFe(QObject* AOwner, QSqlDatabase aConector, TVOZaMDFe* aVOZaMDFe)
    : QObject(AOwner), fConector(aConector), fVOZaMDFe(aVOZaMDFe) {
  bool ok = false;
  // The setting is kept as text, so it is trimmed and parsed here; text that is not an integer
  // falls back to 1. The number later becomes the leading part of a new cMDF.
  const qlonglong id = GetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), QStringLiteral("1"), fConector)
                           .toString()
                           .trimmed()
                           .toLongLong(&ok);
  fIdServ = ok ? id : 1;
  // A component passed in stays the caller's: it is not configured here, its settings are used as
  // they are, and it has to outlive this object.
  if (fVOZaMDFe) return;
  fVOZaMDFe = new TVOZaMDFe();
  fDonoComponente = true;
  TConfiguracoesMDFe& c = fVOZaMDFe->Configuracoes();
  TRaizXML::ConfigurarComponenteProprio(c, fConector);
  // Set after the shared configuration, so layout 3.00 holds whatever that call chose.
  c.Geral().VersaoDF = ve300;
}

TRaizXMLMDFe::~TRaizXMLMDFe() {
  if (fDonoComponente) delete fVOZaMDFe;
}

// Reads the batch itself and not a stored copy, so with a caller's component it can answer for a
// manifest that was there before Salvar ran.
QString TRaizXMLMDFe::ChaveMDFe() const {
  TManifestos& m = fVOZaMDFe->Manifestos();
  return m.Count() > 0 ? m.Items(0).NumID() : QString();
}

TReturnString TRaizXMLMDFe::Validar() {
  TReturnString r;
  QString erros;
  r.HasError = !fVOZaMDFe->Manifestos().ValidarRegrasdeNegocios(erros);
  // Text left in erros by a passing check is dropped, so Value is filled only together with
  // HasError.
  r.Value = r.HasError ? erros : QString();
  return r;
}

// Success is the only normal return, with true; a failure leaves as an exception, so callers have
// to catch and cannot rely on a false result.
bool TRaizXMLMDFe::Salvar() {
  try {
    // fManifesto starts at 0, so calling Salvar without SetManifesto ends here, before any
    // statement is prepared.
    if (fManifesto <= 0) throw Exception(QStringLiteral("Informa a ID do Manifesto."));
    Construir();
    return true;
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TRaizXMLMDFe.Salvar\r") + MensagemDe(e));
  }
}

// The checks up to the issuer's city run before the batch is cleared, so a failure there leaves
// the previous manifest in place. A failure further down leaves the batch partly filled.
void TRaizXMLMDFe::Construir() {
  Construcao c(fConector);
  const QVariant id = QVariant::fromValue<qlonglong>(fManifesto);
  // m refers to the query inside c and stays on its single row for the whole build; running
  // c.manifesto again would lose the values still read near the end.
  TConsulta& m = c.manifesto.Executar({id});
  if (!m.next()) throw Exception(QString::fromUtf8("Manifesto %1 não encontrado.").arg(fManifesto));
  c.carregamento.Executar({id, QStringLiteral("C")});
  c.percurso.Executar({id});
  c.tracao.Executar({id, QStringLiteral("T")});
  c.reboques.Executar({id, QStringLiteral("R")});
  c.motoristas.Executar({id});
  c.vales.Executar({id});
  c.descarga.Executar({id, QStringLiteral("D")});
  c.lacres.Executar({id});

  // A manifest without its AIDF (none given, or one the table lacks).
  if (m.value(QStringLiteral("idAidf")).isNull() || m.value(QStringLiteral("idAidf")).toLongLong() <= 0)
    throw Exception(QStringLiteral("Informe o AIDF."));
  if (Empresa.CodCidade.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe a cidade do emitente."));

  TManifestos& lote = fVOZaMDFe->Manifestos();
  lote.Clear();
  TMDFe& mdfe = lote.Add().MDFe();

  // ---- identification ----
  pmdfeMDFe::TIde& ide = mdfe.Ide;
  // The first two digits of an IBGE city code are the state's code: "3550308" gives 35.
  ide.cUF = int(TRaizXML::ConverterInteiro(Empresa.CodCidade.left(2), QStringLiteral("Código da cidade do emitente")));
  // Stored codes start at 1 and the enum's ordinals at 0, so a stored 2 becomes ordinal 1. The
  // traction block below reads this field, so it has to be set first.
  ide.tpEmit = TTpEmitenteMDFe(CodigoMDFe(m, "tpEmit", "Tipo emitente") - 1);
  ide.serie = TextoMDFe(m, "serie").trimmed().toInt();
  ide.nMDF = m.value(QStringLiteral("numMDF")).toInt();
  const QDate emissao = m.value(QStringLiteral("dtEmissao")).toDate();
  const QTime hora = m.value(QStringLiteral("hrEmissao")).toTime();
  const QString chave = TextoMDFe(m, "chaveMDFe");
  // A new code is the server id followed by the issue time: id 1 at 14:30:05 gives 1143005.
  // Otherwise the code is taken back from the stored key, where the eight digits from index 35 are
  // cMDF, just before the check digit. Reusing it lets a rebuilt manifest keep its key while the
  // other key fields stay the same.
  ide.cMDF = TRaizXML::PrecisaNovoCNF(chave, emissao)
                 ? int((QString::number(fIdServ) + hora.toString(QStringLiteral("HHmmss"))).toLongLong())
                 : int(chave.mid(35, 8).toLongLong());
  ide.modal = moRodoviario;
  ide.dhEmi = ConsultaRaiz::DataHora(m.value(QStringLiteral("dtEmissao")), m.value(QStringLiteral("hrEmissao")));
  ide.tpEmis = teNormal;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = VersaoDoArquivo(QCoreApplication::applicationFilePath());
  ide.UFIni = TextoMDFe(m, "UFIni");
  ide.UFFim = TextoMDFe(m, "UFFim");
  // The statement has already run, so this loop only walks its rows; the reference in the for
  // header just gives it a short name. The other loops over direct details work the same way.
  for (TConsulta& q = c.carregamento; q.next();) {
    auto& mun = ide.infMunCarrega.New();
    mun.cMunCarrega = int(TRaizXML::ConverterInteiro(TextoMDFe(q, "codCidade"), QStringLiteral("Código da cidade")));
    mun.xMunCarrega = TextoMDFe(q, "cidade");
  }
  for (TConsulta& q = c.percurso; q.next();) ide.infPercurso.New().UFPer = TextoMDFe(q, "UFPer");
  ide.dhIniViagem = ConsultaRaiz::DataHora(m.value(QStringLiteral("dtIniViagem")), m.value(QStringLiteral("hrIniViagem")));

  // ---- issuer ----
  pmdfeMDFe::Temit& emitente = mdfe.Emit;
  emitente.CNPJCPF = RemoverCaracteresEspeciais(Empresa.CNPJ, false);
  emitente.IE = RemoverCaracteresEspeciais(Empresa.IE, false);
  emitente.xNome = Empresa.RazaoSocial;
  emitente.xFant = Empresa.NomeFantasia;
  emitente.enderEmit.xLgr = Empresa.Logradouro;
  emitente.enderEmit.nro = Empresa.Numero;
  emitente.enderEmit.xCpl = Empresa.Complemento;
  emitente.enderEmit.xBairro = Empresa.Bairro;
  emitente.enderEmit.cMun = int(TRaizXML::ConverterInteiro(Empresa.CodCidade, QStringLiteral("Código da cidade do emitente")));
  emitente.enderEmit.xMun = Empresa.Cidade;
  // CEP is an integer in the model, so a leading zero is not held: "01001000" becomes 1001000. An
  // empty or non-numeric CEP goes through the same conversion as the codes.
  emitente.enderEmit.CEP = int(TRaizXML::ConverterInteiro(RemoverCaracteresEspeciais(Empresa.CEP, true), QStringLiteral("CEP")));
  emitente.enderEmit.UF = Empresa.UF;
  emitente.enderEmit.fone = RemoverCaracteresEspeciais(Empresa.Tel, false);
  emitente.enderEmit.email = Empresa.Email;

  // ---- road modal ----
  pmdfeMDFe::Trodo& rodo = mdfe.rodo;
  rodo.infANTT.RNTRC = TextoMDFe(m, "RNTRC");
  rodo.codAgPorto = TextoMDFe(m, "codAgPorto");
  {
    TConsulta& t = c.tracao;
    // Only the first row is used; with ORDER BY idVeiculo that is the lowest id, and further 'T'
    // rows are ignored.
    const bool temTracao = t.next();
    pmdfeMDFe::TveicTracao& v = rodo.veicTracao;
    // Without a traction row every column reads empty: its codes fail.
    auto coluna = [&](const char* campo) { return temTracao ? TextoMDFe(t, campo) : QString(); };
    if (temTracao) PreencherVeiculoMDFe(v, t);
    v.tpRod = TpcteTipoRodado(TRaizXML::ConverterInteiro(coluna("tpRod"), QStringLiteral("Tipo de Rodado")));
    v.tpCar = TpcteTipoCarroceria(TRaizXML::ConverterInteiro(coluna("tpCar"), QStringLiteral("Tipo de Carroceria")));
    v.UF = coluna("UF");
    if (temTracao && PreencherProprietarioMDFe(v.prop, t)) {
      // tpTransp is set only when the traction vehicle has an owner, and then if the issuer is a
      // teTransportadora or the owner's document validates as a CNPJ. In other cases the field
      // keeps the model's default.
      if (ide.tpEmit == teTransportadora || UValidadores::ValidarCNPJ(v.prop.CNPJCPF)) ide.tpTransp = ttTAC;
    }
  }
  // Drivers hang from the traction vehicle in the model. Their statement uses an inner JOIN, so a
  // motorista row without its person yields no driver.
  for (TConsulta& q = c.motoristas; q.next();) {
    auto& cond = rodo.veicTracao.condutor.New();
    cond.xNome = TextoMDFe(q, "razaoSocial");
    cond.CPF = TextoMDFe(q, "cpfCnpj");
  }
  for (TConsulta& q = c.reboques; q.next();) {
    auto& r = rodo.veicReboque.New();
    PreencherVeiculoMDFe(r, q);
    r.tpCar = TpcteTipoCarroceria(CodigoMDFe(q, "tpCar", "Tipo de Carroceria"));
    r.UF = TextoMDFe(q, "UF");
    // The result is ignored on purpose of the rule above: a trailer's owner has no effect on
    // tpTransp.
    PreencherProprietarioMDFe(r.prop, q);
  }
  for (TConsulta& q = c.vales; q.next();) {
    auto& d = rodo.infANTT.valePed.disp.New();
    d.CNPJForn = TextoMDFe(q, "CNPJForn");
    d.CNPJPg = TextoMDFe(q, "CNPJPg");
    d.nCompra = TextoMDFe(q, "nCompra");
  }

  // ---- documents ----
  int qNFe = 0;
  for (TConsulta& d = c.descarga; d.next();) {
    auto& mun = mdfe.infDoc.infMunDescarga.New();
    mun.cMunDescarga = int(TRaizXML::ConverterInteiro(TextoMDFe(d, "codCidade"), QStringLiteral("Código da cidade")));
    mun.xMunDescarga = TextoMDFe(d, "cidade");
    // Executar hands back the same query, run again for this city, so the loop starts on fresh
    // rows while d keeps its place.
    for (TConsulta& n = c.nfes.Executar({d.value(QStringLiteral("idCidadeManifesto"))}); n.next();) {
      auto& nfe = mun.infNFe.New();
      nfe.chNFe = TextoMDFe(n, "chaveNFe");
      // Counts across all unloading cities, since the total belongs to the manifest and not to a
      // city.
      ++qNFe;
      for (TConsulta& u = c.unidades.Executar({n.value(QStringLiteral("idNfeManifesto"))}); u.next();) {
        auto& unid = nfe.infUnidTransp.New();
        // Shifted like tpEmit: a stored 1 becomes ordinal 0.
        unid.tpUnidTransp =
            TpcnUnidTransp(CodigoMDFe(u, "tpUnidTransp", "Tipo da Unidade de Transporte") - 1);
        unid.idUnidTransp = TextoMDFe(u, "identiUnidTransp");
        for (TConsulta& l = c.lacresUnidade.Executar({u.value(QStringLiteral("idUnidTransp"))}); l.next();)
          unid.lacUnidTransp.New().nLacre = TextoMDFe(l, "nLacre");
      }
    }
  }

  // ---- totals, seals, additional information ----
  mdfe.tot.qNFe = qNFe;
  mdfe.tot.vCarga = MoedaDoBanco(m.value(QStringLiteral("vCarga")));
  mdfe.tot.cUnid = uKG;
  mdfe.tot.qCarga = m.value(QStringLiteral("pesoCarga")).toDouble();
  // The lacres table serves two levels: these rows are tied to the manifest by idManifesto, those
  // read above to a transport unit by idUnidTransp.
  for (TConsulta& q = c.lacres; q.next();) mdfe.lacres.New().nLacre = TextoMDFe(q, "nLacre");
  mdfe.infAdic.infAdFisco = TextoMDFe(m, "infAdFisco");
  mdfe.infAdic.infCpl = TextoMDFe(m, "infCpl");
  static const QStringList kUFsRespTec = {QStringLiteral("PE"), QStringLiteral("TO"), QStringLiteral("SC"),
                                          QStringLiteral("PR"), QStringLiteral("MS"), QStringLiteral("AM")};
  // The technical contact is filled only for issuers in the listed states; trimming and upper case
  // let " pr" match "PR". For other states the group is left alone and its settings are not read.
  if (kUFsRespTec.contains(Empresa.UF.trimmed().toUpper())) {
    auto cfg = [this](const char* chave) {
      return GetConfig(QStringLiteral("NFe"), QString::fromLatin1(chave), QString(), fConector).toString();
    };
    mdfe.infRespTec.CNPJ = cfg("RespTecCNPJ");
    mdfe.infRespTec.xContato = cfg("RespTecContato");
    mdfe.infRespTec.email = cfg("RespTecEmail");
    mdfe.infRespTec.fone = cfg("RespTecFone");
    mdfe.infRespTec.idCSRT = 0;
    mdfe.infRespTec.hashCSRT.clear();
  }

  // Generation comes before the names below, because they are built from the manifest's Id.
  lote.GerarMDFe();
  // Set before writing so the error can quote the path; FileName therefore names a written file
  // only once Salvar has returned. The name and folder passed to GravarXML repeat this expression,
  // and the two have to change together.
  fFileName = TRaizXML::PastaArquivos() + QLatin1Char('/') + ChaveMDFe() + QStringLiteral("-mdfe.xml");
  if (!lote.Items(0).GravarXML(ChaveMDFe() + QStringLiteral("-mdfe.xml"), TRaizXML::PastaArquivos()))
    throw Exception(QString::fromUtf8("Não foi possível gravar o arquivo %1.").arg(fFileName));
}
