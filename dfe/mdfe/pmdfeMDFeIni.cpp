// pmdfeMDFeIni: the MDF-e INI layout.
#include "dfe/mdfe/pmdfeMDFeIni.h"

#include "dfe/mdfe/VOZaMDFeConfiguracoes.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitorIni.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace pmdfeMDFe;

// A key of the layout, its length known from the literal that names it.
struct TChaveIniMDFe {
  // N counts the zero that closes the literal, so "versao" has N = 7 and gives a text of 6
  // characters. The constructor is implicit on purpose of use: a bare literal can stand wherever a
  // key is expected, as in s.Texto("mod").
  template <size_t N>
  constexpr TChaveIniMDFe(const char (&Nome)[N]) : Texto(Nome, qsizetype(N - 1)) {}
  // Only a view of the literal, which lives as long as the program; a key built on a local
  // character array would dangle once that array is gone.
  QLatin1String Texto;
};

// The values of one section as the layout reads them (the section found
// once, its keys asked of it).
class TSecaoIniMDFe {
 public:
  // Looks the section up once; Seguinte is the search position shared by the lookups of one
  // reading.
  TSecaoIniMDFe(const TLeitorIni& Ini, QStringView Nome, size_t& Seguinte) : fChaves(Ini.Secao(Nome, Seguinte)) {}

  bool Existe() const { return fChaves != nullptr; }
  // The default applies when the key is absent. A key that is there with nothing after it gives
  // the empty text, so "mod=" yields an empty model and not 58.
  QString Texto(TChaveIniMDFe Chave, const QString& Padrao = QString()) const {
    const QString* v = Valor(Chave);
    return v ? *v : Padrao;
  }
  // Decimal; a missing or unreadable value gives the default.
  int Inteiro(TChaveIniMDFe Chave, int Padrao = 0) const {
    const QString* v = Valor(Chave);
    if (!v) return Padrao;
    bool ok = false;
    // Spaces around the number are dropped, so " 12 " gives 12. The whole text must be an integer
    // within int: "12.5", "1.000" and 3000000000 all end in the default.
    const int n = v->trimmed().toInt(&ok);
    return ok ? n : Padrao;
  }
  double Decimal(TChaveIniMDFe Chave) const { return TextoParaFloatDef(Texto(Chave), 0); }
  // The amount passes through a double before it becomes Currency, so the rounding done by
  // FromDoubleHalfEven settles its last digit.
  Currency Moeda(TChaveIniMDFe Chave) const { return Currency::FromDoubleHalfEven(Decimal(Chave)); }
  // "0" or empty: no date; any other text that is no date raises.
  QDateTime DataHora(TChaveIniMDFe Chave) const { return TextoParaDataHora(Texto(Chave, QStringLiteral("0"))); }
  // Padrao is itself a code of the layout, not an enumeration value, and goes through the same
  // Converter as a value that was read.
  template <class E>
  E Codigo(TChaveIniMDFe Chave, const QString& Padrao, E (*Converter)(bool&, const QString&)) const {
    // The converters require this flag, but it is not looked at afterwards: for an unknown code
    // the field takes whatever Converter returns.
    bool ok = false;
    return Converter(ok, Texto(Chave, Padrao));
  }
  // The section ends its group: no first key, "FIM" there, or (when the
  // group stops on empty) an empty value.
  bool TerminaGrupo(TChaveIniMDFe PrimeiraChave, bool ParaNoVazio = false) const {
    // With ParaNoVazio false an empty first key still counts as an entry: "xNome=" in moto001 adds
    // a driver without a name, while "xMunCarrega=" in CARR001 ends its list. "FIM" is matched by
    // case, so "fim" is read as an ordinary value.
    const QString* v = Valor(PrimeiraChave);
    return !v || *v == QLatin1String("FIM") || (ParaNoVazio && v->isEmpty());
  }

 private:
  const QString* Valor(TChaveIniMDFe Chave) const { return TLeitorIni::ValorEm(fChaves, Chave.Texto); }

  // Null when the section was not found, which is what Existe tests. The keys belong elsewhere and
  // are not freed here.
  const TLeitorIni::TChavesIni* fChaves;
};

// Indice with Digitos digits (zeros on the left) written at Destino.
void EscreverIndiceIniMDFe(QChar* Destino, int Indice, int Digitos) {
  // Works from the last digit to the first: 7 with three digits writes 7, 0, 0 from the right and
  // leaves "007". A number too long for the width loses its upper digits (1234 would become
  // "234"), so callers keep to UltimoIndiceIniMDFe. No closing zero is written.
  for (int p = Digitos - 1; p >= 0; --p, Indice /= 10) Destino[p] = QLatin1Char(char('0' + Indice % 10));
}

QString IndiceIniMDFe(int Indice, int Digitos) {
  // Leaving the text uninitialized works because the next call writes every one of its Digitos
  // characters.
  QString t(Digitos, Qt::Uninitialized);
  EscreverIndiceIniMDFe(t.data(), Indice, Digitos);
  return t;
}

// A section name made of parts, without a string of its own.
class TNomeIniMDFe {
 public:
  explicit TNomeIniMDFe(std::initializer_list<QStringView> Partes) {
    for (const QStringView p : Partes) fTexto.append(p.data(), p.size());
  }
  // Room for n more characters at the end.
  QChar* Acrescentar(qsizetype n) {
    // Growing may move the text to another buffer, so the pointer is worked out after the resize.
    // It holds until the next append to this name.
    fTexto.resize(fTexto.size() + n);
    return fTexto.data() + fTexto.size() - n;
  }
  // A view into this object, to be used while the name lives and before it grows again.
  QStringView Texto() const { return QStringView(fTexto.data(), fTexto.size()); }

 private:
  // The longest name built here is lacUnidCarga with five indexes of three digits, 12 + 15 = 27
  // characters, so the 64 places in the object are enough and no heap memory is needed.
  QVarLengthArray<QChar, 64> fTexto;
};

// The largest index that fits the width. It is also the limit on entries per group: 9, 99 or 999.
// Any width other than 1 or 2 is taken as 3.
int UltimoIndiceIniMDFe(int Digitos) { return Digitos == 1 ? 9 : Digitos == 2 ? 99 : 999; }

// One reading of one INI into one manifest. Ler runs the parts in the order of the layout, and
// each part takes its sections through S, either directly or through Grupo, which handles the
// numbered ones.
class TLeituraIniMDFe {
 public:
  TLeituraIniMDFe(const TLeitorIni& Ini, TConfiguracoesMDFe& Configuracoes)
      : fIni(Ini), fConfiguracoes(Configuracoes) {}

  // The road, air, water and rail readers all run whatever ide.modal says; each one judges from
  // its own keys whether there is something to fill.
  void Ler(TMDFe& m) {
    LerIdentificacao(m);
    LerRodo(m.rodo);
    LerAereo(m.aereo);
    LerAquav(m.aquav);
    LerFerrov(m.ferrov);
    LerDocumentos(m.infDoc);
    LerFechamento(m);
  }

 private:
  // The layout reads the sections in the order it writes them: the section
  // after the latest found is tried first.
  TSecaoIniMDFe S(QStringView Nome) const { return TSecaoIniMDFe(fIni, Nome, fSeguinte); }

  // Calls Ler for each section named by the parts of Prefixo + index of the
  // group, in order, with the index as written in the name.  The names are
  // made in one buffer: a group asks one name more than it has sections.
  template <class F>
  void Grupo(std::initializer_list<QStringView> Prefixo, int Digitos, TChaveIniMDFe PrimeiraChave, bool ParaNoVazio,
             F&& Ler) const {
    TNomeIniMDFe nome(Prefixo);
    // Only these last characters change from one pass to the next, turning CARR001 into CARR002
    // without rebuilding the name.
    QChar* indice = nome.Acrescentar(Digitos);
    for (int i = 1; i <= UltimoIndiceIniMDFe(Digitos); ++i) {
      EscreverIndiceIniMDFe(indice, i, Digitos);
      const TSecaoIniMDFe s = S(nome.Texto());
      // The first section that fails the test ends the group, so numbering must have no gaps: with
      // CARR001 and CARR003 present, only the first is read.
      if (s.TerminaGrupo(PrimeiraChave, ParaNoVazio)) break;
      // The index handed over is a view into the buffer that the next pass overwrites. Ler may use
      // it to build the names of nested groups, which copy it, but must not keep it.
      Ler(s, QStringView(indice, Digitos));
    }
  }

  void LerIdentificacao(TMDFe& m) {
    TIde& ide = m.Ide;
    TGeralConfMDFe& geral = fConfiguracoes.Geral();
    // Without a versao key the version set in the configuration is used.
    const QString versao = S(QStringLiteral("infMDFe")).Texto("versao", VersaoMDFeToStr(geral.VersaoDF));
    m.infMDFe.versao = TextoParaFloatDef(versao, 0);
    // Comparing the text with two decimals makes "3", "3.0" and "3.00" all count as 3.00; any
    // other value, including the 0 that stands for unreadable text, selects ve100. This changes
    // the caller's configuration, and the change outlasts the reading.
    geral.VersaoDF = QString::number(m.infMDFe.versao, 'f', 2) == QLatin1String("3.00") ? ve300 : ve100;

    const TSecaoIniMDFe s = S(QStringLiteral("ide"));
    ide.tpEmit = s.Codigo("tpEmit", QStringLiteral("1"), &StrToTpEmitenteMDFe);
    ide.modelo = s.Texto("mod", QStringLiteral("58"));
    ide.serie = s.Inteiro("serie", 1);
    ide.nMDF = s.Inteiro("nMDF");
    ide.cMDF = s.Inteiro("cMDF");
    ide.modal = s.Codigo("modal", QStringLiteral("01"), &StrToModalMDFe);
    ide.dhEmi = s.DataHora("dhEmi");
    // An absent tpEmis follows the form of emission in the configuration instead of a fixed code.
    ide.tpEmis = s.Codigo("tpEmis", QString::number(geral.FormaEmissaoCodigo()), &StrToTipoEmissao);
    ide.procEmi = s.Codigo("procEmi", QStringLiteral("0"), &StrToProcessoEmissao);
    ide.verProc = s.Texto("verProc", QStringLiteral("VOZaMDFe"));
    ide.UFIni = s.Texto("UFIni");
    ide.UFFim = s.Texto("UFFim");
    ide.tpTransp = s.Codigo("tpTransp", QStringLiteral("1"), &StrToTransportadorMDFe);
    // The group stops on an empty name, so a CARR section left blank adds no municipality and
    // hides those after it.
    Grupo({u"CARR"}, 3, "xMunCarrega", true, [&](const TSecaoIniMDFe& c, QStringView) {
      auto& item = ide.infMunCarrega.New();
      item.xMunCarrega = c.Texto("xMunCarrega");
      item.cMunCarrega = c.Inteiro("cMunCarrega");
    });
    Grupo({u"PERC"}, 3, "UFPer", true, [&](const TSecaoIniMDFe& p, QStringView) {
      ide.infPercurso.New().UFPer = p.Texto("UFPer");
    });
    ide.dhIniViagem = s.DataHora("dhIniViagem");
    ide.indCanalVerde = s.Codigo("indCanalVerde", QStringLiteral("0"), &StrToIndicador);
    ide.indCarregaPosterior = s.Codigo("indCarregaPosterior", QStringLiteral("0"), &StrToIndicador);

    const TSecaoIniMDFe e = S(QStringLiteral("emit"));
    Temit& emitente = m.Emit;
    TenderEmit& end = emitente.enderEmit;
    // CNPJ counts only when the CNPJCPF key is absent; a CNPJCPF that is there but empty still
    // wins.
    emitente.CNPJCPF = e.Texto("CNPJCPF", e.Texto("CNPJ"));
    emitente.IE = e.Texto("IE");
    emitente.xNome = e.Texto("xNome");
    emitente.xFant = e.Texto("xFant");
    end.xLgr = e.Texto("xLgr");
    end.nro = e.Texto("nro");
    end.xCpl = e.Texto("xCpl");
    end.xBairro = e.Texto("xBairro");
    end.cMun = e.Inteiro("cMun");
    end.xMun = e.Texto("xMun");
    end.CEP = e.Inteiro("CEP");
    end.UF = e.Texto("UF");
    end.fone = e.Texto("fone");
    end.email = e.Texto("email");
    // Comes last, although it is a key of "ide", because its default is derived from the emitter's
    // state, which has only just been read.
    ide.cUF = s.Inteiro("cUF", UFToCodigo(end.UF));
  }

  // The owner's keys share a section with the vehicle's, which is why the state is taken from
  // UFProp: UF is the vehicle's own. IEPadrao fills in for an absent IE key: "ISENTO" for the
  // tractor, nothing for a trailer.
  static void LerProp(const TSecaoIniMDFe& s, Tprop& p, const QString& IEPadrao) {
    p.CNPJCPF = s.Texto("CNPJCPF");
    p.RNTRC = s.Texto("RNTRC");
    p.xNome = s.Texto("xNome");
    p.IE = s.Texto("IE", IEPadrao);
    p.UF = s.Texto("UFProp");
    p.tpProp = s.Codigo("tpProp", QStringLiteral("0"), &StrToProp);
  }

  // LerRodo calls this for both places that hold vouchers. The sections are the same each time;
  // ComValor tells whether the amount is taken too.
  void LerValePed(TvalePed& v, bool ComValor) const {
    Grupo({u"valePed"}, 3, "CNPJForn", false, [&](const TSecaoIniMDFe& s, QStringView) {
      auto& d = v.disp.New();
      d.CNPJForn = s.Texto("CNPJForn");
      d.CNPJPg = s.Texto("CNPJPg");
      d.nCompra = s.Texto("nCompra");
      if (ComValor) d.vValePed = s.Moeda("vValePed");
    });
  }

  void LerRodo(Trodo& r) {
    r.codAgPorto = S(QStringLiteral("Rodo")).Texto("codAgPorto");

    const QString rntrc = S(QStringLiteral("infANTT")).Texto("RNTRC");
    // Any one of these signs is enough to fill infANTT. The lists are recognised by their first
    // section, so one that starts at 002 does not count here.
    if (!rntrc.isEmpty() || fIni.Existe(QStringLiteral("infCIOT001")) || fIni.Existe(QStringLiteral("valePed001")) ||
        fIni.Existe(QStringLiteral("infContratante001"))) {
      TinfANTT& a = r.infANTT;
      a.RNTRC = rntrc;
      // CNPJCPF drives the loop: a section that has a CIOT but no CNPJCPF key ends the list and is
      // not read.
      Grupo({u"infCIOT"}, 3, "CNPJCPF", false, [&](const TSecaoIniMDFe& s, QStringView) {
        auto& c = a.infCIOT.New();
        c.CNPJCPF = s.Texto("CNPJCPF");
        c.CIOT = s.Texto("CIOT");
      });
      LerValePed(a.valePed, true);
      Grupo({u"infContratante"}, 3, "CNPJCPF", false, [&](const TSecaoIniMDFe& s, QStringView) {
        a.infContratante.New().CNPJCPF = s.Texto("CNPJCPF");
      });
    }

    const TSecaoIniMDFe t = S(QStringLiteral("veicTracao"));
    TveicTracao& v = r.veicTracao;
    // The plate decides whether the tractor's own data is read. Drivers and trailers below do not
    // depend on it.
    if (!t.Texto("placa").isEmpty()) {
      v.cInt = t.Texto("cInt");
      v.placa = t.Texto("placa");
      v.RENAVAM = t.Texto("RENAVAM");
      v.tara = t.Inteiro("tara");
      v.capKG = t.Inteiro("capKG");
      v.capM3 = t.Inteiro("capM3");
      v.tpRod = t.Codigo("tpRod", QStringLiteral("01"), &StrToTipoRodado);
      v.tpCar = t.Codigo("tpCar", QStringLiteral("00"), &StrToTipoCarroceria);
      v.UF = t.Texto("UF");
    }
    // Tested apart from the plate, so a section with CNPJCPF and no placa still fills the owner.
    if (!t.Texto("CNPJCPF").isEmpty()) LerProp(t, v.prop, QStringLiteral("ISENTO"));
    Grupo({u"moto"}, 3, "xNome", false, [&](const TSecaoIniMDFe& s, QStringView) {
      auto& c = v.condutor.New();
      c.xNome = s.Texto("xNome");
      c.CPF = s.Texto("CPF");
    });
    // Two digits here, so the names run from reboque01 to reboque99; reboque001 would not be
    // found.
    Grupo({u"reboque"}, 2, "placa", false, [&](const TSecaoIniMDFe& s, QStringView) {
      auto& b = r.veicReboque.New();
      b.placa = s.Texto("placa");
      b.cInt = s.Texto("cInt");
      b.RENAVAM = s.Texto("RENAVAM");
      b.tara = s.Inteiro("tara");
      b.capKG = s.Inteiro("capKG");
      b.capM3 = s.Inteiro("capM3");
      if (!s.Texto("CNPJCPF").isEmpty()) LerProp(s, b.prop, QString());
      b.tpCar = s.Codigo("tpCar", QStringLiteral("00"), &StrToTipoCarroceria);
      b.UF = s.Texto("UF");
    });
    LerValePed(r.valePed, false);
    Grupo({u"lacRodo"}, 3, "nLacre", false, [&](const TSecaoIniMDFe& s, QStringView) {
      r.lacRodo.New().nLacre = s.Texto("nLacre");
    });
  }

  void LerAereo(Taereo& a) const {
    const TSecaoIniMDFe s = S(QStringLiteral("aereo"));
    a.nac = s.Inteiro("nac");
    // An absent or unreadable nac also arrives here as 0, and the remaining keys of the section
    // are then ignored.
    if (a.nac == 0) return;
    a.matr = s.Inteiro("matr");
    a.nVoo = s.Texto("nVoo");
    a.cAerEmb = s.Texto("cAerEmb");
    a.cAerDes = s.Texto("cAerDes");
    // The text is read as a date-time and the time of day is dropped; with no dVoo key the date
    // stays null.
    a.dVoo = s.DataHora("dVoo").date();
  }

  void LerAquav(Taquav& a) const {
    const TSecaoIniMDFe s = S(QStringLiteral("aquav"));
    a.CNPJAgeNav = s.Texto("CNPJAgeNav");
    a.irin = s.Texto("irin");
    // With both identifiers empty, the terminals, convoy vessels and empty units below are skipped
    // as well, even if their sections are present.
    if (a.CNPJAgeNav.isEmpty() && a.irin.isEmpty()) return;
    a.tpEmb = s.Texto("tpEmb");
    a.cEmbar = s.Texto("cEmbar");
    a.xEmbar = s.Texto("xEmbar");
    a.nViagem = s.Texto("nViag");
    a.cPrtEmb = s.Texto("cPrtEmb");
    a.cPrtDest = s.Texto("cPrtDest");
    a.prtTrans = s.Texto("prtTrans");
    a.tpNav = s.Codigo("tpNav", QStringLiteral("0"), &StrToTipoNavegacao);
    // A single digit: the names run from infTermCarreg1 to infTermCarreg9, so at most nine loading
    // terminals are read.
    Grupo({u"infTermCarreg"}, 1, "cTermCarreg", false, [&](const TSecaoIniMDFe& t, QStringView) {
      auto& i = a.infTermCarreg.New();
      i.cTermCarreg = t.Texto("cTermCarreg");
      i.xTermCarreg = t.Texto("xTermCarreg");
    });
    Grupo({u"infTermDescarreg"}, 1, "cTermDescarreg", false, [&](const TSecaoIniMDFe& t, QStringView) {
      auto& i = a.infTermDescarreg.New();
      i.cTermDescarreg = t.Texto("cTermDescarreg");
      i.xTermDescarreg = t.Texto("xTermDescarreg");
    });
    Grupo({u"infEmbComb"}, 2, "cEmbComb", false, [&](const TSecaoIniMDFe& t, QStringView) {
      auto& i = a.infEmbComb.New();
      i.cEmbComb = t.Texto("cEmbComb");
      i.xBalsa = t.Texto("xBalsa");
    });
    Grupo({u"infUnidCargaVazia"}, 3, "idUnidCargaVazia", false, [&](const TSecaoIniMDFe& t, QStringView) {
      auto& i = a.infUnidCargaVazia.New();
      i.idUnidCargaVazia = t.Texto("idUnidCargaVazia");
      i.tpUnidCargaVazia = t.Codigo("tpUnidCargaVazia", QStringLiteral("1"), &StrToUnidCarga);
    });
    Grupo({u"infUnidTranspVazia"}, 3, "idUnidTranspVazia", false,
          [&](const TSecaoIniMDFe& t, QStringView) {
            auto& i = a.infUnidTranspVazia.New();
            i.idUnidTranspVazia = t.Texto("idUnidTranspVazia");
            i.tpUnidTranspVazia = t.Codigo("tpUnidTranspVazia", QStringLiteral("1"), &StrToUnidTransp);
          });
  }

  void LerFerrov(Tferrov& f) const {
    const TSecaoIniMDFe s = S(QStringLiteral("ferrov"));
    f.xPref = s.Texto("xPref");
    // Without the train's prefix nothing else is read, wagons included.
    if (f.xPref.isEmpty()) return;
    f.dhTrem = s.DataHora("dhTrem");
    f.xOri = s.Texto("xOri");
    f.xDest = s.Texto("xDest");
    f.qVag = s.Inteiro("qVag");
    // A wagon needs the serie key, even with an empty value; a section that gives only nVag ends
    // the list.
    Grupo({u"vag"}, 3, "serie", false, [&](const TSecaoIniMDFe& v, QStringView) {
      auto& i = f.vag.New();
      i.serie = v.Texto("serie");
      i.nVag = v.Inteiro("nVag");
      i.nSeq = v.Inteiro("nSeq");
      i.TU = v.Decimal("TU");
      i.pesoBC = v.Decimal("pesoBC");
      i.pesoR = v.Decimal("pesoR");
      i.tpVag = v.Texto("tpVag");
    });
  }

  // The dangerous products and the transport units of a document (its
  // sections named by the municipality and document indexes, Mun and Doc).
  template <class D>
  void LerDependentes(D& d, QStringView Mun, QStringView Doc) const {
    // Names are the group followed by all its indexes: the first product of document 002 in
    // municipality 001 is peri001002001.
    Grupo({u"peri", Mun, Doc}, 3, "nONU", false, [&](const TSecaoIniMDFe& s, QStringView) {
      auto& p = d.peri.New();
      p.nONU = s.Texto("nONU");
      p.xNomeAE = s.Texto("xNomeAE");
      p.xClaRisco = s.Texto("xClaRisco");
      p.grEmb = s.Texto("grEmb");
      p.qTotProd = s.Texto("qTotProd");
      p.qVolTipo = s.Texto("qVolTipo");
    });
    // The test is made at compile time, so the block exists for CT-e entries, whose type has the
    // member, and drops out for NF-e and MDF-e entries, which would not compile with it.
    if constexpr (requires { d.infEntregaParcial; }) {
      // One section per document, with no index of its own, hence no Grupo. The temporary name
      // lasts until the end of this statement, long enough for the lookup.
      const TSecaoIniMDFe s = S(TNomeIniMDFe({u"infEntregaParcial", Mun, Doc}).Texto());
      if (s.Existe()) {
        d.infEntregaParcial.qtdTotal = s.Decimal("qtdTotal");
        d.infEntregaParcial.qtdParcial = s.Decimal("qtdParcial");
      }
    }
    // k, this unit's index, is added to the names of what it contains: the first seal of unit 003
    // is in lacUnidTransp001002003001.
    Grupo({u"infUnidTransp", Mun, Doc}, 3, "idUnidTransp", false, [&](const TSecaoIniMDFe& s, QStringView k) {
      auto& u = d.infUnidTransp.New();
      u.idUnidTransp = s.Texto("idUnidTransp");
      u.tpUnidTransp = s.Codigo("tpUnidTransp", QStringLiteral("1"), &StrToUnidTransp);
      u.qtdRat = s.Decimal("qtdRat");
      Grupo({u"lacUnidTransp", Mun, Doc, k}, 3, "nLacre", false, [&](const TSecaoIniMDFe& l, QStringView) {
        u.lacUnidTransp.New().nLacre = l.Texto("nLacre");
      });
      Grupo({u"infUnidCarga", Mun, Doc, k}, 3, "idUnidCarga", false,
            [&](const TSecaoIniMDFe& c, QStringView l) {
              auto& carga = u.infUnidCarga.New();
              carga.idUnidCarga = c.Texto("idUnidCarga");
              carga.tpUnidCarga = c.Codigo("tpUnidCarga", QStringLiteral("1"), &StrToUnidCarga);
              carga.qtdRat = c.Decimal("qtdRat");
              // The deepest level, with the indexes of municipality, document, transport unit,
              // cargo unit and seal in that order.
              Grupo({u"lacUnidCarga", Mun, Doc, k, l}, 3, "nLacre", false,
                    [&](const TSecaoIniMDFe& lc, QStringView) { carga.lacUnidCarga.New().nLacre = lc.Texto("nLacre"); });
            });
    });
  }

  void LerDocumentos(TinfDoc& doc) const {
    // i becomes part of the names of the documents below, and document numbering starts again in
    // each municipality: the second CT-e of DESC001 is infCTe001002, the first of DESC002 is
    // infCTe002001.
    Grupo({u"DESC"}, 3, "xMunDescarga", true, [&](const TSecaoIniMDFe& s, QStringView i) {
      auto& mun = doc.infMunDescarga.New();
      mun.xMunDescarga = s.Texto("xMunDescarga");
      mun.cMunDescarga = s.Inteiro("cMunDescarga");
      Grupo({u"infCTe", i}, 3, "chCTe", false, [&](const TSecaoIniMDFe& d, QStringView j) {
        auto& cte = mun.infCTe.New();
        cte.chCTe = d.Texto("chCTe");
        cte.SegCodBarra = d.Texto("SegCodBarra");
        cte.indReentrega = d.Texto("indReentrega");
        LerDependentes(cte, i, j);
      });
      Grupo({u"infNFe", i}, 3, "chNFe", false, [&](const TSecaoIniMDFe& d, QStringView j) {
        auto& nfe = mun.infNFe.New();
        nfe.chNFe = d.Texto("chNFe");
        nfe.SegCodBarra = d.Texto("SegCodBarra");
        nfe.indReentrega = d.Texto("indReentrega");
        LerDependentes(nfe, i, j);
      });
      // The section is named infMDFeTransp, but the key that keeps the group going is chMDFe.
      Grupo({u"infMDFeTransp", i}, 3, "chMDFe", false, [&](const TSecaoIniMDFe& d, QStringView j) {
        auto& mdfe = mun.infMDFeTransp.New();
        mdfe.chMDFe = d.Texto("chMDFe");
        mdfe.indReentrega = d.Texto("indReentrega");
        LerDependentes(mdfe, i, j);
      });
    });
  }

  void LerFechamento(TMDFe& m) const {
    // Written out instead of using Grupo because the end does not rest on one key: the loop stops
    // when xSeg and nApol are both empty and there is no first aver section. A seg002 holding just
    // respSeg therefore ends the list, unless aver002001 exists.
    for (int i = 1; i <= 999; ++i) {
      // Serves both the seg and the aver names, and as a string of its own it stays valid for the
      // views made from it during this pass.
      const QString n = IndiceIniMDFe(i, 3);
      const TSecaoIniMDFe s = S(QStringLiteral("seg") + n);
      if (s.Texto("xSeg").isEmpty() && s.Texto("nApol").isEmpty() &&
          !fIni.Existe(QStringLiteral("aver") + n + QStringLiteral("001")))
        break;
      auto& seg = m.seg.New();
      seg.respSeg = s.Codigo("respSeg", QStringLiteral("1"), &StrToRspSegMDFe);
      seg.CNPJCPF = s.Texto("CNPJCPF");
      seg.xSeg = s.Texto("xSeg");
      seg.CNPJ = s.Texto("CNPJ");
      seg.nApol = s.Texto("nApol");
      Grupo({u"aver", n}, 3, "nAver", false,
            [&](const TSecaoIniMDFe& a, QStringView) { seg.aver.New().nAver = a.Texto("nAver"); });
    }

    // The totals are taken as the INI gives them and are not checked against the documents already
    // read.
    const TSecaoIniMDFe t = S(QStringLiteral("tot"));
    Ttot& tot = m.tot;
    tot.qCTe = t.Inteiro("qCTe");
    tot.qCT = t.Inteiro("qCT");
    tot.qNFe = t.Inteiro("qNFe");
    tot.qNF = t.Inteiro("qNF");
    tot.qMDFe = t.Inteiro("qMDFe");
    tot.vCarga = t.Moeda("vCarga");
    tot.cUnid = t.Codigo("cUnid", QStringLiteral("01"), &StrToUnidMed);
    tot.qCarga = t.Decimal("qCarga");

    Grupo({u"lacres"}, 3, "nLacre", false,
          [&](const TSecaoIniMDFe& s, QStringView) { m.lacres.New().nLacre = s.Texto("nLacre"); });
    // Two digits and a stop on empty, unlike the seals above, which have three digits and accept
    // an empty nLacre as an entry.
    Grupo({u"autXML"}, 2, "CNPJCPF", true,
          [&](const TSecaoIniMDFe& s, QStringView) { m.autXML.New().CNPJCPF = s.Texto("CNPJCPF"); });

    const TSecaoIniMDFe a = S(QStringLiteral("infAdic"));
    m.infAdic.infCpl = a.Texto("infCpl");
    m.infAdic.infAdFisco = a.Texto("infAdFisco");

    const TSecaoIniMDFe r = S(QStringLiteral("infRespTec"));
    // When the section is absent the group keeps what it held. idCSRT and hashCSRT are not among
    // the keys read.
    if (r.Existe()) {
      m.infRespTec.CNPJ = r.Texto("CNPJ");
      m.infRespTec.xContato = r.Texto("xContato");
      m.infRespTec.email = r.Texto("email");
      m.infRespTec.fone = r.Texto("fone");
    }
  }

  const TLeitorIni& fIni;
  // Not const, because LerIdentificacao stores the version found back into it.
  TConfiguracoesMDFe& fConfiguracoes;
  // Mutable because the const reading methods move it forward through S. Nested groups share it
  // with the outer ones, and each new reader starts from 0.
  mutable size_t fSeguinte = 0;
};

}  // namespace

// Fills MDFe in place and adds to its lists without clearing them, so reading into a manifest that
// already has entries keeps the old ones in front. If a date cannot be read the error leaves
// through here, with everything read up to that point still in MDFe.
void LerIniMDFe(TMDFe& MDFe, const TLeitorIni& Ini, TConfiguracoesMDFe& Configuracoes) {
  TLeituraIniMDFe(Ini, Configuracoes).Ler(MDFe);
}
