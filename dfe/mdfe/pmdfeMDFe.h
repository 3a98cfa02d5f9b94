/*
 * Holds the contents of one manifest as nested structs, declared from the leaves up to TMDFe at
 * the end. Groups contain other groups and TColecao lists of item structs; the deepest path runs
 * through infDoc: unloading municipality, document, transport unit, cargo unit, seals. Numbers and
 * enumerations have initial values, so a fresh TMDFe is fully defined before a reader fills it,
 * but an unset 0 then looks the same as a 0 that was read. Equality is defaulted in the groups and
 * runs down through their lists, while TMDFe has a hand-written one.
 */
#pragma once
// pmdfeMDFe: TMDFe, the in-memory form of one MDF-e (model 58), the
// electronic cargo manifest, of layout 3.00, also holding the few members
// that only layout 1.00 had.  A plain tree: TMDFe owns one object per group
// and one owning list per repeated group; every leaf is a typed value named
// after the layout's tag.  The model validates nothing and knows no XML: the
// writer (pmdfeMDFeW) turns it into XML, the reader (pmdfeMDFeR) fills it.
//
// Value types: text QString, integer int, quantities double, money Currency,
// dates QDate and date-times QDateTime (null when not set), enumerations of
// pcnConversao and pmdfeConversaoMDFe.  Groups are members by value, created
// with their holder and never replaced.  operator== compares the whole tree.
// The group classes share names with the NF-e and CF-e models, so they live
// in namespace pmdfeMDFe.

#include "dfe/mdfe/pmdfeConversaoMDFe.h"
#include "dfe/mdfe/pmdfeLista.h"
#include "dfe/mdfe/pmdfeProcMDFe.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnSignature.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>


namespace pmdfeMDFe {

class TinfMDFe {
 public:
  QString Id;         // "MDFe" + the 44-digit key; set by the writer
  double versao = 0;  // 1.00 or 3.00; 0 until set
  // 'versao="3.00"' (two decimals, a point); 'versao="1.00"' while versao is 0.
  QString VersaoStr() const;
  bool operator==(const TinfMDFe&) const = default;
};

// A municipality where cargo is loaded. The INI reader adds one per CARR section, with code 0 when
// cMunCarrega is absent or is no number.
struct TinfMunCarregaCollectionItem {
  int cMunCarrega = 0;
  QString xMunCarrega;
  bool operator==(const TinfMunCarregaCollectionItem&) const = default;
};
using TinfMunCarregaCollection = TColecao<TinfMunCarregaCollectionItem>;

// A state crossed on the way, held in the order of the sections PERC001, PERC002 and so on.
struct TinfPercursoCollectionItem {
  QString UFPer;
  bool operator==(const TinfPercursoCollectionItem&) const = default;
};
using TinfPercursoCollection = TColecao<TinfPercursoCollectionItem>;

// Identification of the manifest and its journey. A fresh object already says production, road
// modal and normal emission, so a caller that means anything else has to set it.
struct TIde {
  int cUF = 0;
  // LerIniMDFe does not touch tpAmb, so the environment stays as the caller left it.
  TpcnTipoAmbiente tpAmb = taProducao;
  TTpEmitenteMDFe tpEmit = teTransportadora;
  TTransportadorMDFe tpTransp = ttNenhum;  // 3.00
  QString modelo;                          // "mod"
  int serie = 0;
  int nMDF = 0;
  int cMDF = 0;
  // The check digit that ends the access key; reading an INI leaves it alone.
  int cDV = 0;
  TModalMDFe modal = moRodoviario;
  QDateTime dhEmi;
  TpcnTipoEmissao tpEmis = teNormal;
  TpcnProcessoEmissao procEmi = peAplicativoContribuinte;
  QString verProc;
  QString UFIni;
  QString UFFim;
  TinfMunCarregaCollection infMunCarrega;
  TinfPercursoCollection infPercurso;
  QDateTime dhIniViagem;
  TIndicador indCanalVerde = tiNao;        // 3.00
  TIndicador indCarregaPosterior = tiNao;  // 3.00
  bool operator==(const TIde&) const = default;
};

struct TenderEmit {
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun;
  // As a number it loses leading zeros: 01001000 is held as 1001000 and needs padding to eight
  // digits wherever the full code is shown.
  int CEP = 0;
  QString UF, fone, email;
  bool operator==(const TenderEmit&) const = default;
};

struct Temit {
  // One text holds either a CNPJ or a CPF; being text, it keeps leading zeros.
  QString CNPJCPF, IE, xNome, xFant;
  TenderEmit enderEmit;
  bool operator==(const Temit&) const = default;
};

struct TinfCIOTCollectionItem {
  QString CIOT, CNPJCPF;
  bool operator==(const TinfCIOTCollectionItem&) const = default;
};
using TinfCIOTCollection = TColecao<TinfCIOTCollectionItem>;

struct TinfContratanteCollectionItem {
  QString CNPJCPF;
  bool operator==(const TinfContratanteCollectionItem&) const = default;
};
using TinfContratanteCollection = TColecao<TinfContratanteCollectionItem>;

struct TdispCollectionItem {
  QString CNPJForn;
  QString CNPJPg;  // a CNPJ, or (3.00) a CPF written as "CPFPg"
  QString nCompra;
  // The INI reader sets the value for the vouchers under TinfANTT, not for those directly under
  // Trodo.
  Currency vValePed;  // 3.00
  bool operator==(const TdispCollectionItem&) const = default;
};
using TdispCollection = TColecao<TdispCollectionItem>;

// Used in two places, TinfANTT and Trodo. The INI reader fills both from the same valePed
// sections, so a manifest read that way can carry each voucher twice, once per layout.
struct TvalePed {
  TdispCollection disp;
  bool operator==(const TvalePed&) const = default;
};

struct TinfANTT {
  QString RNTRC;
  TinfCIOTCollection infCIOT;
  TinfContratanteCollection infContratante;
  TvalePed valePed;  // the toll vouchers of layout 3.00
  bool operator==(const TinfANTT&) const = default;
};

// The owner of a vehicle, the same type for the tractor and for each trailer. Empty texts are the
// sign that no owner was given; tpProp cannot tell, because it starts at a real kind.
struct Tprop {
  QString CNPJCPF, RNTRC, xNome, IE, UF;
  TpcteProp tpProp = tpTACAgregado;
  bool operator==(const Tprop&) const = default;
};

struct TcondutorCollectionItem {
  QString xNome, CPF;
  bool operator==(const TcondutorCollectionItem&) const = default;
};
using TcondutorCollection = TColecao<TcondutorCollectionItem>;

// The vehicle that pulls. The drivers hang from it and not from Trodo, so code looking for them
// goes through veicTracao.condutor.
struct TveicTracao {
  QString cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  TcondutorCollection condutor;
  TpcteTipoRodado tpRod = trNaoAplicavel;
  TpcteTipoCarroceria tpCar = tcNaoAplicavel;
  QString UF;
  bool operator==(const TveicTracao&) const = default;
};

// Like the tractor, but with no drivers and no tpRod.
struct TveicReboqueCollectionItem {
  QString cInt, placa, RENAVAM;
  int tara = 0, capKG = 0, capM3 = 0;
  Tprop prop;
  TpcteTipoCarroceria tpCar = tcNaoAplicavel;
  QString UF;
  bool operator==(const TveicReboqueCollectionItem&) const = default;
};
using TveicReboqueCollection = TColecao<TveicReboqueCollectionItem>;

// A seal number. The same list type serves the road group, transport units, cargo units and the
// manifest as a whole.
struct TlacresCollectionItem {
  QString nLacre;
  bool operator==(const TlacresCollectionItem&) const = default;
};
using TlacresCollection = TColecao<TlacresCollectionItem>;

// Members of both layouts stand side by side here. For an RNTRC read from an INI look in infANTT,
// as the reader does not fill the one at this level.
struct Trodo {
  QString RNTRC;  // 1.00
  QString CIOT;   // 1.00
  TinfANTT infANTT;  // 3.00
  TveicTracao veicTracao;
  TveicReboqueCollection veicReboque;
  TvalePed valePed;  // the toll vouchers of layout 1.00
  QString codAgPorto;
  TlacresCollection lacRodo;  // 3.00
  bool operator==(const Trodo&) const = default;
};

struct Taereo {
  // nac doubles as the sign that there is air data: when it is 0 the INI reader leaves the rest of
  // the group as it was.
  int nac = 0, matr = 0;
  QString nVoo, cAerEmb, cAerDes;
  QDate dVoo;
  bool operator==(const Taereo&) const = default;
};

struct TinfTermCarregCollectionItem {
  QString cTermCarreg, xTermCarreg;
  bool operator==(const TinfTermCarregCollectionItem&) const = default;
};
using TinfTermCarregCollection = TColecao<TinfTermCarregCollectionItem>;

struct TinfTermDescarregCollectionItem {
  QString cTermDescarreg, xTermDescarreg;
  bool operator==(const TinfTermDescarregCollectionItem&) const = default;
};
using TinfTermDescarregCollection = TColecao<TinfTermDescarregCollectionItem>;

struct TinfEmbCombCollectionItem {
  QString cEmbComb, xBalsa;
  bool operator==(const TinfEmbCombCollectionItem&) const = default;
};
using TinfEmbCombCollection = TColecao<TinfEmbCombCollectionItem>;

struct TinfUnidCargaVaziaCollectionItem {
  QString idUnidCargaVazia;
  TpcnUnidCarga tpUnidCargaVazia = ucContainer;
  bool operator==(const TinfUnidCargaVaziaCollectionItem&) const = default;
};
using TinfUnidCargaVaziaCollection = TColecao<TinfUnidCargaVaziaCollectionItem>;

struct TinfUnidTranspVaziaCollectionItem {
  QString idUnidTranspVazia;
  TpcnUnidTransp tpUnidTranspVazia = utRodoTracao;
  bool operator==(const TinfUnidTranspVaziaCollectionItem&) const = default;
};
using TinfUnidTranspVaziaCollection = TColecao<TinfUnidTranspVaziaCollectionItem>;

// The waterway group. Each layout has its own identifying field, CNPJAgeNav or irin, and the INI
// reader takes the group as present when either is filled.
struct Taquav {
  QString CNPJAgeNav;  // 1.00
  QString irin;        // 3.00
  QString tpEmb, cEmbar, xEmbar;
  QString nViagem;  // "nViag"
  QString cPrtEmb, cPrtDest;
  QString prtTrans;                // 3.00
  TTipoNavegacao tpNav = tnInterior;  // 3.00
  TinfTermCarregCollection infTermCarreg;
  TinfTermDescarregCollection infTermDescarreg;
  TinfEmbCombCollection infEmbComb;
  TinfUnidCargaVaziaCollection infUnidCargaVazia;
  TinfUnidTranspVaziaCollection infUnidTranspVazia;  // 3.00
  bool operator==(const Taquav&) const = default;
};

struct TvagCollectionItem {
  double pesoBC = 0, pesoR = 0;  // 3.00
  QString tpVag;                 // 3.00
  // Text here, unlike the numeric serie of TIde; the INI reader also uses this key to find where
  // the wagons end.
  QString serie;
  int nVag = 0, nSeq = 0;
  double TU = 0;
  bool operator==(const TvagCollectionItem&) const = default;
};
using TvagCollection = TColecao<TvagCollectionItem>;

struct Tferrov {
  QString xPref;
  QDateTime dhTrem;
  QString xOri, xDest;
  // A stored count, not derived from vag: whoever adds or removes wagons sets it as well.
  int qVag = 0;
  TvagCollection vag;
  bool operator==(const Tferrov&) const = default;
};

// A cargo unit, such as a container, inside a transport unit, with its own seals and the share of
// the quantity apportioned to it.
struct TinfUnidCargaCollectionItem {
  TpcnUnidCarga tpUnidCarga = ucContainer;
  QString idUnidCarga;
  TlacresCollection lacUnidCarga;
  double qtdRat = 0;
  bool operator==(const TinfUnidCargaCollectionItem&) const = default;
};
using TinfUnidCargaCollection = TColecao<TinfUnidCargaCollectionItem>;

// A transport unit with its seals and the cargo units it holds. The list type has CTe in its name
// but serves the other document kinds too, so a change here reaches every kind of document.
struct TinfUnidTranspCollectionItem {
  TpcnUnidTransp tpUnidTransp = utRodoTracao;
  QString idUnidTransp;
  TlacresCollection lacUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
  double qtdRat = 0;
  bool operator==(const TinfUnidTranspCollectionItem&) const = default;
};
using TinfUnidTranspCTeCollection = TColecao<TinfUnidTranspCollectionItem>;

struct TPeriCollectionItem {
  // The quantities are text, so they are carried as given, with no rounding and no conversion.
  QString nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
  bool operator==(const TPeriCollectionItem&) const = default;
};
using TPeriCTeCollection = TColecao<TPeriCollectionItem>;

struct TinfEntregaParcial {
  double qtdTotal = 0, qtdParcial = 0;
  bool operator==(const TinfEntregaParcial&) const = default;
};

struct TinfCTeCollectionItem {
  // The key has 44 digits, more than a 64-bit integer can hold, hence text.
  QString chCTe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  // LerDependentes looks for a member of this very name at compile time; renaming it would
  // silently drop the reading of the infEntregaParcial section.
  TinfEntregaParcial infEntregaParcial;
  bool operator==(const TinfCTeCollectionItem&) const = default;
};
using TinfCTeCollection = TColecao<TinfCTeCollectionItem>;

// A document known by number, series and date instead of by a key. It has no peri list, which
// LerDependentes requires of the types it is used with.
struct TinfCTCollectionItem {
  QString nCT;
  int serie = 0, subser = 0;
  QDate dEmi;
  Currency vCarga;
  TinfUnidTranspCTeCollection infUnidTransp;
  bool operator==(const TinfCTCollectionItem&) const = default;
};
using TinfCTCollection = TColecao<TinfCTCollectionItem>;

struct TinfNFeCollectionItem {
  QString chNFe, SegCodBarra, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  bool operator==(const TinfNFeCollectionItem&) const = default;
};
using TinfNFeCollection = TColecao<TinfNFeCollectionItem>;

struct TinfNFCollectionItem {
  QString CNPJ, UF;
  int nNF = 0, serie = 0;
  QDate dEmi;
  Currency vNF;
  int PIN = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
  bool operator==(const TinfNFCollectionItem&) const = default;
};
using TinfNFCollection = TColecao<TinfNFCollectionItem>;

struct TinfMDFeTranspCollectionItem {
  QString chMDFe, indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  bool operator==(const TinfMDFeTranspCollectionItem&) const = default;
};
using TinfMDFeTranspCollection = TColecao<TinfMDFeTranspCollectionItem>;

// Documents hang from the municipality where they are unloaded, in a separate list for each kind,
// so the order between documents of different kinds is not recorded.
struct TinfMunDescargaCollectionItem {
  int cMunDescarga = 0;
  QString xMunDescarga;
  TinfCTeCollection infCTe;
  TinfCTCollection infCT;
  TinfNFeCollection infNFe;
  TinfNFCollection infNF;
  TinfMDFeTranspCollection infMDFeTransp;
  bool operator==(const TinfMunDescargaCollectionItem&) const = default;
};
using TinfMunDescargaCollection = TColecao<TinfMunDescargaCollectionItem>;

struct TinfDoc {
  TinfMunDescargaCollection infMunDescarga;
  bool operator==(const TinfDoc&) const = default;
};

struct TAverCollectionItem {
  QString nAver;
  bool operator==(const TAverCollectionItem&) const = default;
};
using TAverCollection = TColecao<TAverCollectionItem>;

struct TSegCollectionItem {
  TRspSegMDFe respSeg = rsEmitente;
  QString CNPJCPF;  // written only for rsTomadorServico
  // xSeg and CNPJ belong to the insurer, whereas CNPJCPF above names the party responsible for the
  // insurance.
  QString xSeg, CNPJ, nApol;
  TAverCollection aver;
  bool operator==(const TSegCollectionItem&) const = default;
};
using TSegCollection = TColecao<TSegCollectionItem>;

// Totals are stored, not computed from infDoc. Code that adds a document to a municipality must
// raise the matching count itself.
struct Ttot {
  int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
  Currency vCarga;
  // A fresh object means cubic metres, so a quantity in another unit needs this set together with
  // qCarga.
  TUnidMed cUnid = uM3;
  double qCarga = 0;
  bool operator==(const Ttot&) const = default;
};

// A CNPJ or CPF that is authorised to download the XML.
struct TautXMLCollectionItem {
  QString CNPJCPF;
  bool operator==(const TautXMLCollectionItem&) const = default;
};
using TautXMLCollection = TColecao<TautXMLCollectionItem>;

struct TinfAdic {
  QString infAdFisco, infCpl;
  bool operator==(const TinfAdic&) const = default;
};

struct TinfRespTec {
  QString CNPJ, xContato, email, fone;
  int idCSRT = 0;     // read from a document; the writer computes its own
  QString hashCSRT;   // idem
  bool operator==(const TinfRespTec&) const = default;
};

struct TinfMDFeSupl {
  QString qrCodMDFe;
  bool operator==(const TinfMDFeSupl&) const = default;
};

}  // namespace pmdfeMDFe

class TMDFe {
 public:
  TMDFe() = default;
  // Deleting the copy also leaves the class without a move, so a manifest is passed by reference
  // or held through a pointer.
  TMDFe(const TMDFe&) = delete;
  TMDFe& operator=(const TMDFe&) = delete;

  pmdfeMDFe::TinfMDFe infMDFe;
  pmdfeMDFe::TIde Ide;
  pmdfeMDFe::Temit Emit;  // "emit" (a Qt keyword in C++)
  pmdfeMDFe::Trodo rodo;
  pmdfeMDFe::Taereo aereo;
  pmdfeMDFe::Taquav aquav;
  pmdfeMDFe::Tferrov ferrov;
  pmdfeMDFe::TinfDoc infDoc;
  pmdfeMDFe::TSegCollection seg;  // 3.00
  pmdfeMDFe::Ttot tot;
  pmdfeMDFe::TlacresCollection lacres;
  pmdfeMDFe::TautXMLCollection autXML;
  pmdfeMDFe::TinfAdic infAdic;
  pmdfeMDFe::TinfRespTec infRespTec;  // 3.00
  pmdfeMDFe::TinfMDFeSupl infMDFeSupl;
  TProcMDFe procMDFe;
  TSignature signature;

  // The whole tree, the protocol fields and the four signature values.
  bool operator==(const TMDFe& o) const;
};
