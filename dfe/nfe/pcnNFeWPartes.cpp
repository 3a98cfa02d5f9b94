// The parties of the NF-e writer: emit with enderEmit, avulsa, dest with
// enderDest, retirada, entrega and autXML.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

// Writes the people and addresses of the NF-e from the NFe model to the shared Gerador. The
// emitter and recipient groups are opened unconditionally and call their own address methods
// midway, so the address lands between the name and the registration fields; the other parties
// appear only if their key field or list is filled. Municipality and UF pass through
// PrepararMunicipioUF as local copies for the emitter, recipient and pickup addresses, which
// leaves the stored addresses untouched. GerarDest is the exception to read-only use: it can
// overwrite indIEDest in the model. Invalid codes raise alerts after the field has been written.
const QString kConteudoInvalidoPartes = QStringLiteral("Conteúdo inválido");
const QString kIsento = QStringLiteral("ISENTO");
const QString kHomologacao = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// The texts of one address group, the same for every party.
struct TDescricoes {
  const QString Nome = QStringLiteral("Razão Social ou Nome");
  const QString Logradouro = QStringLiteral("Logradouro");
  const QString Numero = QStringLiteral("Número");
  const QString Complemento = QStringLiteral("Complemento (Endereço)");
  const QString Bairro = QStringLiteral("Bairro");
  const QString CodigoMunicipio = QStringLiteral("Código do Município");
  const QString NomeMunicipio = QStringLiteral("Nome do Município");
  const QString UF = QStringLiteral("Sigla da UF");
  const QString CEP = QStringLiteral("CEP");
  const QString CodigoPais = QStringLiteral("Código do País");
  const QString NomePais = QStringLiteral("Nome do País");
  const QString Fone = QStringLiteral("Telefone");
  const QString Email = QStringLiteral("Endereço de Email");
  const QString IE = QStringLiteral("Inscrição Estadual");
};
// The single instance is built on the first call and lives until the program ends, so callers may
// hold the returned reference.
const TDescricoes& D() {
  static const TDescricoes d;
  return d;
}

// Joins the group letter and the row suffix: 'F' with "02a" gives "F02a", and 'G' with the same
// suffix gives "G02a". This lets one routine serve two groups.
QString IdDe(QChar Grupo, const char* Sufixo) { return Grupo + QLatin1String(Sufixo); }

// Callers use this right after writing the field, with the same value they wrote, so the alert
// reports the prepared code and not the one stored in the model.
void AlertarMunicipio(TGerador& g, const QString& Id, int cMun) {
  if (!CodigoMunicipioValido(cMun)) g.wAlerta(Id, QStringLiteral("cMun"), D().CodigoMunicipio, kConteudoInvalidoPartes);
}
void AlertarUF(TGerador& g, const QString& Id, const QString& UF) {
  if (!UFValida(UF)) g.wAlerta(Id, QStringLiteral("UF"), D().UF, kConteudoInvalidoPartes);
}
// A country of 0 or below counts as not given and raises nothing. For the rest, only a result of
// exactly 1 passes; any other number gives the alert.
void AlertarPais(TGerador& g, const QString& Id, int cPais) {
  if (cPais > 0 && CodigoPaisValido(cPais) != 1)
    g.wAlerta(Id, QStringLiteral("cPais"), D().CodigoPais, kConteudoInvalidoPartes);
}

// retirada (F) and entrega (G): the same rows under their own ids.
void GerarLocal(TGerador& g, QChar Grupo, const pcnNFe::TLocalNFe& l, int cMun, const QString& xMun,
                const QString& UF) {
  // Municipality, name and UF come in as separate parameters because the pickup address has them
  // adjusted first. Take them from the parameters here, not from l, or that adjustment is lost.
  const TDescricoes& d = D();
  g.wCampoCNPJCPF(IdDe(Grupo, "02"), IdDe(Grupo, "02a"), l.CNPJCPF, true, false);
  g.wCampo(tcStr, IdDe(Grupo, "02b"), QStringLiteral("xNome"), 2, 60, 0, l.xNome, d.Nome);
  g.wCampo(tcStr, IdDe(Grupo, "03"), QStringLiteral("xLgr"), 2, 60, 1, l.xLgr, d.Logradouro);
  g.wCampo(tcStr, IdDe(Grupo, "04"), QStringLiteral("nro"), 1, 60, 1, AjustarNumeroEndereco(true, l.nro), d.Numero);
  g.wCampo(tcStr, IdDe(Grupo, "05"), QStringLiteral("xCpl"), 1, 60, 0, l.xCpl, d.Complemento);
  g.wCampo(tcStr, IdDe(Grupo, "06"), QStringLiteral("xBairro"), 1, 60, 1, l.xBairro, d.Bairro);
  g.wCampo(tcInt, IdDe(Grupo, "07"), QStringLiteral("cMun"), 1, 7, 1, cMun, d.CodigoMunicipio);
  AlertarMunicipio(g, IdDe(Grupo, "07"), cMun);
  g.wCampo(tcStr, IdDe(Grupo, "08"), QStringLiteral("xMun"), 2, 60, 1, xMun, d.NomeMunicipio);
  g.wCampo(tcStr, IdDe(Grupo, "09"), QStringLiteral("UF"), 2, 2, 1, UF, d.UF);
  AlertarUF(g, IdDe(Grupo, "09"), UF);
  g.wCampo(tcInt, IdDe(Grupo, "10"), QStringLiteral("CEP"), 8, 8, 0, l.CEP, d.CEP);
  g.wCampo(tcInt, IdDe(Grupo, "11"), QStringLiteral("cPais"), 2, 4, 0, l.cPais, d.CodigoPais);
  AlertarPais(g, IdDe(Grupo, "11"), l.cPais);
  g.wCampo(tcStr, IdDe(Grupo, "12"), QStringLiteral("xPais"), 2, 60, 0, l.xPais, d.NomePais);
  g.wCampo(tcStr, IdDe(Grupo, "13"), QStringLiteral("fone"), 6, 14, 0, SomenteNumeros(l.fone), d.Fone);
  g.wCampo(tcStr, IdDe(Grupo, "14"), QStringLiteral("email"), 1, 60, 0, l.Email, d.Email);
  // The exemption word is text, so it must bypass SomenteNumeros, and it is written with a minimum
  // length of 0. The match is exact: "isento" or a value with spaces around it takes the other
  // branch.
  if (l.IE == kIsento)
    g.wCampo(tcStr, IdDe(Grupo, "15"), QStringLiteral("IE"), 0, 14, 1, l.IE, d.IE);
  else
    g.wCampo(tcStr, IdDe(Grupo, "15"), QStringLiteral("IE"), 2, 14, 0, SomenteNumeros(l.IE), d.IE);
}

}  // namespace

void TNFeW::PrepararMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais) const {
  // An address with no country whose municipality and UF are Brazilian is
  // in Brazil: only a foreign country, or the EXTERIOR city, is abroad.
  const int codigoUF = UFToCodigo(UF.trimmed().toUpper());
  // The first digits of a municipality code are its UF: 3550308 / 100000 is 35, which agrees with
  // SP, so that address counts as domestic even with country 0. The codigoUF > 0 test is needed
  // because a cMun of 0 also divides to 0 and would otherwise match a UF code of 0.
  const bool semPais = cPais == 0 && cMun != 9999999 && codigoUF > 0 && cMun / 100000 == codigoUF;
  // All three values are replaced together so that they agree with each other. Country 249 ends up
  // here whatever its city, and so does country 0 when the municipality code does not match the
  // UF, including a code of 0.
  if (cPais != 1058 && !semPais) {
    cMun = 9999999;
    xMun = QStringLiteral("EXTERIOR");
    UF = QStringLiteral("EX");
  }
  // The lookups come after the foreign replacement and skip its result, since 9999999 fails both
  // conditions. At most one runs: a code of 0 is looked up by name and UF, otherwise an empty name
  // is looked up by code. With the option off, the values stay as they are at this point.
  if (!Opcoes.NormatizarMunicipios) return;
  if (cMun == 0 && xMun != QLatin1String("EXTERIOR"))
    cMun = ObterCodigoMunicipio(xMun, UF, Opcoes.PathArquivoMunicipios);
  else if (xMun.isEmpty() && cMun != 9999999)
    xMun = ObterNomeMunicipio(UF, cMun, Opcoes.PathArquivoMunicipios);
}

void TNFeW::GerarEmit() {
  TGerador& g = Gerador;
  const pcnNFe::TEmit& e = NFe.Emit;
  g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
  g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), e.CNPJCPF, true, true);
  g.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, e.xNome, D().Nome);
  g.wCampo(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, e.xFant, QStringLiteral("Nome de Fantasia"));
  // The address has to be written here, while emit is open and before the registration fields, to
  // keep the order of the layout.
  GerarEmitEnderEmit();
  // Only the exact word ISENTO is kept as text; any other value goes through SomenteNumeros.
  g.wCampo(tcStr, QStringLiteral("C17"), QStringLiteral("IE"), 0, 14, 1, e.IE == kIsento ? e.IE : SomenteNumeros(e.IE),
           D().IE);
  g.wCampo(tcStr, QStringLiteral("C18"), QStringLiteral("IEST"), 2, 14, 0, e.IEST,
           QStringLiteral("Inscrição Estadual do Substituto tributário"));
  g.wCampo(tcStr, QStringLiteral("C19"), QStringLiteral("IM"), 1, 15, 0, e.IM, QStringLiteral("Inscrição Municipal"));
  // CNAE depends on the municipal registration: with IM empty it is left out even if the model has
  // a value.
  if (!e.IM.isEmpty())
    g.wCampo(tcStr, QStringLiteral("C20"), QStringLiteral("CNAE"), 7, 7, 0, e.CNAE,
             QStringLiteral("Classificação Nacional de Atividades Econômicas"));
  // CRT is written only from layout 2.00 onwards.
  if (!VersaoAntes(2.00))
    g.wCampo(tcStr, QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, CRTToStr(e.CRT),
             QStringLiteral("Código de Regime Tributário"));
  g.wGrupo(QStringLiteral("/emit"));
}

void TNFeW::GerarEmitEnderEmit() {
  TGerador& g = Gerador;
  const TDescricoes& d = D();
  const pcnNFe::TenderEmit& e = NFe.Emit.EnderEmit;
  int cMun = e.cMun;
  QString xMun = e.xMun, uf = e.UF;
  // The country is fixed at 1058, so the emitter is never turned into a foreign address, whatever
  // its cPais says. The cPais field below writes the same constant, and the model's own value is
  // not used in this group.
  PrepararMunicipioUF(cMun, xMun, uf, 1058);
  g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
  g.wCampo(tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, d.Logradouro);
  g.wCampo(tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 1, AjustarNumeroEndereco(true, e.nro), d.Numero);
  g.wCampo(tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, d.Complemento);
  g.wCampo(tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 1, e.xBairro, d.Bairro);
  g.wCampo(tcInt, QStringLiteral("C10"), QStringLiteral("cMun"), 1, 7, 1, cMun, d.CodigoMunicipio);
  AlertarMunicipio(g, QStringLiteral("C10"), cMun);
  g.wCampo(tcStr, QStringLiteral("C11"), QStringLiteral("xMun"), 2, 60, 1, xMun, d.NomeMunicipio);
  g.wCampo(tcStr, QStringLiteral("C12"), QStringLiteral("UF"), 2, 2, 1, uf, d.UF);
  AlertarUF(g, QStringLiteral("C12"), uf);
  g.wCampo(tcInt, QStringLiteral("C13"), QStringLiteral("CEP"), 8, 8, 1, e.CEP, d.CEP);
  g.wCampo(tcInt, QStringLiteral("C14"), QStringLiteral("cPais"), 4, 4, 0, 1058, d.CodigoPais);
  g.wCampo(tcStr, QStringLiteral("C15"), QStringLiteral("xPais"), 1, 60, 0, e.xPais, d.NomePais);
  g.wCampo(tcStr, QStringLiteral("C16"), QStringLiteral("fone"), 6, 14, 0, SomenteNumeros(e.fone), d.Fone);
  g.wGrupo(QStringLiteral("/enderEmit"));
}

void TNFeW::GerarAvulsa() {
  const pcnNFe::TAvulsa& a = NFe.Avulsa;
  // A blank CNPJ drops the whole group, whatever the other fields hold.
  if (a.CNPJ.trimmed().isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("avulsa"), QStringLiteral("D01"));
  g.wCampo(tcStr, QStringLiteral("D02"), QStringLiteral("CNPJ"), 14, 14, 1, a.CNPJ, QStringLiteral("CNPJ(MF)"));
  g.wCampo(tcStr, QStringLiteral("D03"), QStringLiteral("xOrgao"), 1, 60, 1, a.xOrgao, QStringLiteral("Orgão emitente"));
  g.wCampo(tcStr, QStringLiteral("D04"), QStringLiteral("matr"), 1, 60, 1, a.matr, QStringLiteral("Matrícula do agente"));
  g.wCampo(tcStr, QStringLiteral("D05"), QStringLiteral("xAgente"), 1, 60, 1, a.xAgente, QStringLiteral("Nome do agente"));
  g.wCampo(tcStr, QStringLiteral("D06"), QStringLiteral("fone"), 6, 14, 0, SomenteNumeros(a.fone), D().Fone);
  g.wCampo(tcStr, QStringLiteral("D07"), QStringLiteral("UF"), 2, 2, 1, a.UF, D().UF);
  AlertarUF(g, QStringLiteral("D07"), a.UF);
  g.wCampo(tcStr, QStringLiteral("D08"), QStringLiteral("nDAR"), 1, 60, 0, a.nDAR,
           QStringLiteral("Número do Documento Arrecadação de Receita"));
  g.wCampo(tcDat, QStringLiteral("D09"), QStringLiteral("dEmi"), 10, 10, 0, QVariant(a.dEmi),
           QStringLiteral("Data de emissão"));
  g.wCampo(tcDe2, QStringLiteral("D10"), QStringLiteral("vDAR"), 1, 15, 0, a.vDAR,
           QStringLiteral("Valor total constante no Documento de arrecadação de Receita"));
  g.wCampo(tcStr, QStringLiteral("D11"), QStringLiteral("repEmi"), 1, 60, 1, a.repEmi,
           QStringLiteral("Repartição Fiscal emitente"));
  g.wCampo(tcDat, QStringLiteral("D12"), QStringLiteral("dPag"), 10, 10, 0, QVariant(a.dPag),
           QStringLiteral("Data de pagamento do Documento de Arrecadação"));
  g.wGrupo(QStringLiteral("/avulsa"));
}

void TNFeW::GerarDest() {
  TGerador& g = Gerador;
  // The reference is not const because indIEDest is assigned further down.
  pcnNFe::TDest& d = NFe.Dest;
  const bool nfe = NFe.Ide.modelo == 55;
  // Either a foreign document or a country other than 1058 makes the recipient foreign. Country 0
  // means not informed and does not count by itself.
  const bool estrangeiro = !d.idEstrangeiro.isEmpty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058);
  g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
  // Before layout 3.00 the recipient is identified by CNPJ or CPF even when foreign. From 3.00 on,
  // country 249 leads to idEstrangeiro, which is passed on with a minimum length of 0 even if it
  // is empty.
  if (VersaoAntes(3.00) || !estrangeiro)
    g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), d.CNPJCPF, nfe, true);
  else
    g.wCampo(tcStr, QStringLiteral("E03a"), QStringLiteral("idEstrangeiro"), 0, 20, 1, d.idEstrangeiro,
             QStringLiteral("Documento de Identificação do Estrangeiro"));
  // In the homologation environment the fixed text replaces the recipient's name, so the real one
  // is not written. The name is mandatory for model 55 and optional for other models.
  g.wCampo(tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 2, 60, nfe ? 1 : 0,
           NFe.Ide.tpAmb == taHomologacao ? kHomologacao : d.xNome, D().Nome);
  // Model 55 gets an address group even when the street is empty; other models get one only if a
  // street is given.
  if (nfe || !d.EnderDest.xLgr.isEmpty()) {
    GerarDestEnderDest();
  }
  // Layouts before 3.10 have no indIEDest field here. Setting inContribuinte makes the IE test
  // below pass its first condition whatever the model held, and the new value stays in the model
  // after this method.
  if (VersaoAntes(3.10))
    d.indIEDest = inContribuinte;
  else
    g.wCampo(tcStr, QStringLiteral("E16a"), QStringLiteral("indIEDest"), 1, 1, 1, IndIEDestToStr(d.indIEDest),
             QStringLiteral("Indicador da IE do Destinatário"));
  // An exempt recipient gets no IE from layout 3.10 on. For the rest, an empty IE is still written
  // before 3.00 and left out from 3.00 on.
  if (d.indIEDest != inIsento && (!d.IE.isEmpty() || VersaoAntes(3.00))) {
    // The order of these tests matters. A truly empty IE, which reaches this point only before
    // 3.00, and the word ISENTO are passed unchanged. An IE of spaces is not empty to isEmpty, so
    // it falls to the second test: model 55 gets an empty value and other models get no IE.
    if (d.IE.isEmpty() || d.IE == kIsento)
      g.wCampo(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, d.IE, D().IE);
    else if (d.IE.trimmed().isEmpty()) {
      if (nfe) g.wCampo(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, QString(), D().IE);
    } else
      g.wCampo(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, SomenteNumeros(d.IE), D().IE);
  }
  g.wCampo(tcStr, QStringLiteral("E18"), QStringLiteral("ISUF"), 8, 9, 0, d.ISUF, QStringLiteral("Inscrição na SUFRAMA"));
  g.wCampo(tcStr, QStringLiteral("E18a"), QStringLiteral("IM"), 1, 15, 0, d.IM, QStringLiteral("Inscrição Municipal"));
  g.wCampo(tcStr, QStringLiteral("E19"), QStringLiteral("email"), 1, 60, 0, d.Email, D().Email);
  g.wGrupo(QStringLiteral("/dest"));
}

void TNFeW::GerarDestEnderDest() {
  TGerador& g = Gerador;
  const TDescricoes& d = D();
  const pcnNFe::TenderDest& e = NFe.Dest.EnderDest;
  int cMun = e.cMun;
  QString xMun = e.xMun, uf = e.UF;
  // Only the local copies change. With country 249, the city fields below become 9999999, EXTERIOR
  // and EX, while cPais and xPais are still written from the model.
  PrepararMunicipioUF(cMun, xMun, uf, e.cPais);
  g.wGrupo(QStringLiteral("enderDest"), QStringLiteral("E05"));
  g.wCampo(tcStr, QStringLiteral("E06"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, d.Logradouro);
  g.wCampo(tcStr, QStringLiteral("E07"), QStringLiteral("nro"), 1, 60, 1, AjustarNumeroEndereco(true, e.nro), d.Numero);
  g.wCampo(tcStr, QStringLiteral("E08"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, d.Complemento);
  g.wCampo(tcStr, QStringLiteral("E09"), QStringLiteral("xBairro"), 1, 60, 1, e.xBairro, d.Bairro);
  g.wCampo(tcInt, QStringLiteral("E10"), QStringLiteral("cMun"), 1, 7, 1, cMun, d.CodigoMunicipio);
  AlertarMunicipio(g, QStringLiteral("E10"), cMun);
  g.wCampo(tcStr, QStringLiteral("E11"), QStringLiteral("xMun"), 2, 60, 1, xMun, d.NomeMunicipio);
  g.wCampo(tcStr, QStringLiteral("E12"), QStringLiteral("UF"), 2, 2, 1, uf, d.UF);
  AlertarUF(g, QStringLiteral("E12"), uf);
  g.wCampo(tcInt, QStringLiteral("E13"), QStringLiteral("CEP"), 8, 8, 0, e.CEP, d.CEP);
  g.wCampo(tcInt, QStringLiteral("E14"), QStringLiteral("cPais"), 2, 4, 0, e.cPais, d.CodigoPais);
  AlertarPais(g, QStringLiteral("E14"), e.cPais);
  g.wCampo(tcStr, QStringLiteral("E15"), QStringLiteral("xPais"), 2, 60, 0, e.xPais, d.NomePais);
  g.wCampo(tcStr, QStringLiteral("E16"), QStringLiteral("fone"), 6, 14, 0, SomenteNumeros(e.fone), d.Fone);
  g.wGrupo(QStringLiteral("/enderDest"));
}

void TNFeW::GerarRetirada() {
  const pcnNFe::TRetirada& r = NFe.Retirada;
  // The street decides whether there is a pickup group; the other fields are not consulted.
  if (r.xLgr.trimmed().isEmpty()) return;
  int cMun = r.cMun;
  QString xMun = r.xMun, uf = r.UF;
  // The emitter's country, not the one of the pickup address, decides whether the place is treated
  // as abroad. If it is 0, the address stays domestic only when its municipality code matches its
  // UF.
  PrepararMunicipioUF(cMun, xMun, uf, NFe.Emit.EnderEmit.cPais);
  Gerador.wGrupo(QStringLiteral("retirada"), QStringLiteral("F01"));
  GerarLocal(Gerador, QLatin1Char('F'), r, cMun, xMun, uf);
  Gerador.wGrupo(QStringLiteral("/retirada"));
}

void TNFeW::GerarEntrega() {
  const pcnNFe::TEntrega& e = NFe.Entrega;
  if (e.xLgr.trimmed().isEmpty()) return;
  Gerador.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
  // The delivery address is passed straight from the model, with no EXTERIOR replacement and no
  // municipality lookup, unlike the pickup address.
  GerarLocal(Gerador, QLatin1Char('G'), e, e.cMun, e.xMun, e.UF);
  Gerador.wGrupo(QStringLiteral("/entrega"));
}

void TNFeW::GerarAutXML() {
  const pcnNFe::TautXMLCollection& aut = NFe.autXML;
  // Each entry opens and closes its own autXML group, with no group around the list, so an empty
  // list writes nothing. The count is checked after the loop: eleven entries are all written and
  // then raise a single alert.
  for (int i = 0; i < aut.Count(); ++i) {
    Gerador.wGrupo(QStringLiteral("autXML"), QStringLiteral("G50"));
    Gerador.wCampoCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), aut[i].CNPJCPF, true, true);
    Gerador.wGrupo(QStringLiteral("/autXML"));
  }
  if (aut.Count() > 10)
    Gerador.wAlerta(QStringLiteral("G50"), QStringLiteral("autXML"), QString(),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
}
