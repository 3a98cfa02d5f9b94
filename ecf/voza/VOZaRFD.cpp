/*
 * Keeps the daily register of a fiscal printer: what is sold, paid and printed is logged as
 * fixed-width records and joined into one signed file per movement day. Ativar must come first,
 * since it finds the printer's folder, reads VOZaRFD.ini and reloads a coupon left pending. The
 * coupon calls change fsCupom and save it to cupom.ini, and DescarregaCupom turns it into lines of
 * e14, e15 and e21 in the log folder, while Documento adds to e16. ReducaoZ, or a change of day,
 * leads to GerarRFD, which puts headers and totals before those lines, signs the result and
 * deletes the logs. The file paths of a day follow from fsDiaMov, so it may move on only after the
 * old day's file is written.
 */
#include "ecf/voza/VOZaRFD.h"

#include "core/UPastaPrograma.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// The default maker and model table of "rfdid.ini".
const char* const kMarcasRFD[] = {
    "AO=AOKI",
    "AS=ASTICK",
    "BE=BEMATECH",
    "BT=BETHA",
    "CH=CHRONOS",
    "CO=CORISCO",
    "DR=DARUMA AUTOMACAO",
    "DT=DATAREGIS",
    "DA=DIGIARTE",
    "DS=DIGISAT",
    "DI=DISMAC",
    "EA=EAGLE",
    "EL=ELGIN",
    "EP=EPSON",
    "GE=GENERAL",
    "IB=IBM",
    "IC=ICASH",
    "IO=IONICS",
    "IP=ITAUTEC",
    "ME=MECAF",
    "NC=NCR",
    "PE=PERTO",
    "PR=PROCOMP",
    "QL=QUALID",
    "QT=QUATRO",
    "RB=ROBOMARKET",
    "RR=ROR",
    "SC=SCHALTER",
    "SD=SID",
    "SG=SIGTRON",
    "SI=SONDA",
    "SW=SWEDA",
    "TP=TERMOPRINTER",
    "TR=TRENDS",
    "UG=UNIGRAPH",
    "UN=UNISYS",
    "UR=URANO",
    "YA=YANCO",
    "ZT=ZANTHUS",
    "ZP=ZPM",
};
// The first two characters of a key are the maker's key in the table above, and the third tells
// the models apart, going on with letters after 9. AchaRFDID depends on this split.
const char* const kModelosRFD[] = {
    "AO1=AOKI 1E",
    "AS1=ASTICK 100",
    "AS2=ASTICK L",
    "BE1=ECF-IF MP-20 FI",
    "BE2=ECF-IF MP-20 FI R",
    "BE3=ECF-IF MP-40 FI",
    "BE4=KIT ECF-IF MP-30 FI",
    "BE5=MP-20 FI DUAL ECF-IF",
    "BE6=MP-20 FI II ECF-IF",
    "BE7=MP-20 FI II R ECF-IF",
    "BE8=MP-40 FI II ECF-IF",
    "BE9=MP-40 FI II R ECF-IF",
    "BEA=MP/20 FI II ECF-IF",
    "BEB=MP-25 FI",
    "BEC=MP-50 FI",
    "BED=MP-2000 TH FI",
    "BEE=MP-2100 TH FI",
    "BEF=MP-3000 TH FI",
    "BEG=MP-6000 TH FI",
    "BEH=MP-6100 TH FI",
    "BEI=MP-7000 TH FI",
    "BEJ=MP-4000 TH FI",
    "BT1=BETHA 2E",
    "CH1=CHRONOS-250 1E",
    "CH2=CHRONOS-270 2E",
    "CH3=MULTI-50110",
    "CO1=ECF-IF CT7000-V1",
    "CO2=ECF-IF CT7000V3",
    "DR1=ECF-IF FS 500",
    "DR2=ECF-IF FS2000",
    "DR3=FS-318",
    "DR4=FS-345",
    "DR5=PRINT PLUS FS-335",
    "DT1=1Q",
    "DT2=300-EP",
    "DT3=375-EP",
    "DT4=950-EP",
    "DT5=DT-4000",
    "DT6=IF/1",
    "DT7=IF/1N",
    "DT8=IF/2",
    "DA1=DIGIARTE 1",
    "DA2=DIGIARTE 1E",
    "DS1=1E",
    "DI1=2001-II",
    "EA1=PRINTER 2000 ECF-IF",
    "EA2=PRINTER 2000 II ECF-IF",
    "EA3=PRINTER 2000 II R ECF-IF",
    "EA4=PRINTER 2001 ECF-IF",
    "EA5=PRINTER 2002 II",
    "EA6=PRINTER 2002 II ECF-IF",
    "EL1=ECF IF 400 2E",
    "EL2=ECF IF 500 1E",
    "EL3=ECF IF 400 1E-EP",
    "EL4=ECF-IF 600-2E-OL",
    "EL5=ECF-MR 10000-S",
    "EL6=ECF-MR 10000-S1",
    "EL7=ECF-MR 12000-S",
    "EL8=ECF-MR 800-S",
    "EL9=ECF-MR 800S2",
    "ELA=ELGIN FIT",
    "ELB=FX7",
    "ELC=IF 6000TH",
    "ELD=X5",
    "EP1=TM-H6000 FB",
    "EP2=TM-H6000 FBII",
    "EP3=TM-T81 FBII",
    "EP4=TM-T88 FB",
    "EP5=TM-T88 FBII",
    "GE1=ECF-IF GP-2000",
    "IB1=4679 3BM",
    "IB2=4679 3BS",
    "IB3=ECF-IF 4679-3FB",
    "IB4=IB 20 FI II ECF-IF",
    "IB5=IB 40 FI II ECF-IF",
    "IB6=IB-20 FI II R ECF-IF",
    "IC1=IF - II",
    "IO1=IONICS 1E",
    "IP1=KIT ECF-IF/1E",
    "IP2=KIT POS 4000 ECF-IF/1E",
    "IP3=KIT POS 4000 ECF-IF/3E",
    "IP4=POS 4000 1E",
    "IP5=POS 4000 3E",
    "IP6=POS 4000 ECF-IF/1E",
    "IP7=POS 4000 ECF-IF/1E BR",
    "IP8=POS 4000 ECF-IF/3E",
    "IP9=POS 4000 ECF-IF/3E BR",
    "IPA=POS ECF IF/2E M",
    "IPB=POS4000 ECF-IF/1E II",
    "IPC=POS4000 ECF-IF/3E II",
    "ME1=ECF 1E-3001",
    "ME2=ECF-4002",
    "ME3=MECAF COMPACT FCR",
    "NC1=ECF-IF 72EPS-01",
    "NC2=ECF-IF 72EPS-02",
    "NC3=ECF-IF-02-01",
    "NC4=ECF-IF-03-02",
    "NC5=ECF-IF-7141",
    "NC6=ECF-IF-7424E2i",
    "PR1=ECF 2001",
    "PR2=ECF 2002",
    "PR3=ECF 2011",
    "PR4=ECF 2023",
    "QL1=CASH TOP ECF-IF",
    "QT1=EASY APF",
    "QT2=EASY IIF",
    "QT3=ECF-IF EASY APF",
    "RB1=RM 1",
    "RR1=IF ROR 1E",
    "SC1=D PRINT",
    "SC2=D PRINT ECF",
    "SC3=ECF IF SCFI 1E",
    "SC4=S PRINT",
    "SC5=T PRINT",
    "SC6=T PRINT-ECF",
    "SD1=6417",
    "SD2=SID 6459",
    "SD3=SID 6460",
    "SG1=FS-318",
    "SG2=FS-345",
    "SG3=FS367",
    "SG4=PRINT PLUS- FS 210",
    "SG5=PRINT PLUS-FS 100",
    "SG6=PRINT PLUS-FS 200",
    "SG7=PRINT PLUS-FS 200 G",
    "SG8=PRINT PLUS-FS 215",
    "SG9=PRINT PLUS-FS 220",
    "SGA=PRINT PLUS-FS 300",
    "SGB=PRINT PLUS-FS 315",
    "SGC=PRINT PLUS-FS 320",
    "SGD=PRINT PLUS-FS 335",
    "SGE=PRINT PLUS-FS 350",
    "SGF=PRINT PLUS-FS 365",
    "SGG=PRINT PLUS-FS 370",
    "SGH=PRINT PLUS-FS 395",
    "SW1=IF S-7000 III",
    "SW2=IF S-7000I",
    "SW3=IF S-7000IE",
    "SW4=IF S-7000II",
    "SW5=IF S-9000I",
    "SW6=IF S-9000IE",
    "SW7=IF S-9000II",
    "SW8=IF S-9000IIE",
    "SW9=IF S-9000IIIE",
    "SWA=ST100",
    "SWB=ST1000",
    "SWC=ST200",
    "SWD=ST120",
    "SWE=ST2000",
    "SWF=ST2500",
    "TR1=TRENDS 1.0 E",
    "UG1=UN-FI",
    "UG2=UN-FI 2E",
    "UN1=BR 1002-ECF",
    "UN2=BR-20 IF2 ECF-IF",
    "UN3=BR-40 IF2 ECF-IF",
    "UN4=BR400-IF ECF-IF",
    "UN5=BRB 375 ECF-IF",
    "UN6=ECF-IF BR401-IF",
    "UR1=ECF-IF URANO/1EFREST",
    "UR2=ECF-IF URANO/2EFCR",
    "UR3=KIT URANO/2EFC",
    "UR4=URANO/1EFC",
    "UR5=URANO/2EFC",
    "UR6=URANO/2EFE",
    "UR7=ZPM/1EF",
    "YA1=ECF-IF YANCO 8000",
    "YA2=ECF-IF YANCO8500",
    "ZT1=1e",
    "ZT2=2E-ECF",
    "ZT3=ECF-IF QZ1000",
    "ZT4=IZ 11-ECF",
    "ZT5=IZ 21-ECF",
    "ZT6=IZ10-ECF",
    "ZT7=IZ20-ECF",
    "ZT8=IZ22",
    "ZT9=IZ41-ECF",
    "ZTA=IZ51",
    "ZTB=QZ 1001",
    "ZTC=QZ1000",
    "ZTD=QZ2000",
    "ZP1=ZPM/1EF",
    "ZP2=ZPM/2EFC",
};

// Written by GravarINI in place of a date that is not set, so that the key stays in the file and
// shows the format to fill in.
const QString kSemData = QStringLiteral("YYYYMMDDhhmmss");

// Numbers right-aligned with "0", texts left-aligned with blanks, both cut to the width.
QString NumRFD(qint64 v, int w) { return NumeroComZeros(v, w).right(w); }
// Amounts are written in cents without a separator: 12.34 with width 14 gives "00000000001234". An
// amount too long for the field loses its leading digits.
QString ValRFD(double v, int w) { return NumRFD(qint64(ArredondarABNT(v * 100, 0)), w); }
QString TxtRFD(const QString& t, int w) { return CompletarDireita(TextoCampoFixo(t), w); }
// Counters come from the printer and from files as text; a text without digits counts as 0, which
// callers take as "not known".
int InteiroRFD(const QString& t) { return TextoParaInteiroDef(SomenteNumeros(t), 0); }

// Digits after the separator of the value's shortest decimal text, 2 to 3.
int CasasRFD(double v) {
  // 1.5 has one place and gives 2, 0.125 gives 3, and 1.23456 is held at 3. LinhaE15 scales by
  // this number and also records it, so both uses must agree.
  QString t = QString::number(v, 'f', 6);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  const int p = int(t.indexOf(QLatin1Char('.')));
  const int casas = p < 0 ? 0 : int(t.size()) - p - 1;
  return std::clamp(casas, 2, 3);
}

// The coupon and the configuration are stored with a decimal comma, whatever the system's locale.
QString NumeroIni(double v) { return FloatParaTexto(v, QLatin1Char(',')); }
double LerNumeroIni(const QString& t, double padrao) { return TextoParaFloatDef(t, padrao); }

// INI text kept as lines, with writing of one key.
void GravarChaveIni(QStringList& Linhas, const QString& Secao, const QString& Chave, const QString& Valor) {
  // Section and key are compared without case or outer blanks, and the other lines keep their text
  // and order.
  const QString cab = QLatin1Char('[') + Secao + QLatin1Char(']');
  int i = 0;
  while (i < Linhas.size() && Linhas[i].trimmed().compare(cab, Qt::CaseInsensitive) != 0) ++i;
  // Without the section, both the header and the key go to the end of the text.
  if (i == Linhas.size()) {
    Linhas << cab << Chave + QStringLiteral(" = ") + Valor;
    return;
  }
  int fim = i + 1;
  // The search ends at the next header, so a key of the same name in a later section is not
  // touched.
  for (; fim < Linhas.size() && !Linhas[fim].trimmed().startsWith(QLatin1Char('[')); ++fim) {
    const int eq = int(Linhas[fim].indexOf(QLatin1Char('=')));
    if (eq > 0 && Linhas[fim].left(eq).trimmed().compare(Chave, Qt::CaseInsensitive) == 0) {
      Linhas[fim] = Chave + QStringLiteral(" = ") + Valor;
      return;
    }
  }
  while (fim > i + 1 && Linhas[fim - 1].trimmed().isEmpty()) --fim;
  // Trailing blank lines of the section were stepped over. With the header at 0, keys at 1 and 2,
  // a blank at 3 and the next header at 4, the new key enters at 3, before the blank.
  Linhas.insert(fim, Chave + QStringLiteral(" = ") + Valor);
}

// Each line, the last one too, ends in "\r\n" and goes out in the ANSI code page, which is also
// what LinhasDoArquivo expects when reading back.
QByteArray TextoIni(const QStringList& Linhas) {
  QByteArray t;
  for (const QString& l : Linhas) t += TextoParaAnsi(l) + "\r\n";
  return t;
}

// A file that is missing or cannot be opened gives an empty list, so readers see an empty INI or
// an empty log and not an error.
QStringList LinhasDoArquivo(const QString& Arquivo) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString t = AnsiParaTexto(f.readAll());
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList l = t.split(QLatin1Char('\n'));
  // The final line break would leave an empty last entry; dropping it keeps a file from growing by
  // a blank line each time it is read and rewritten.
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

}  // namespace

TVOZaRFD::TVOZaRFD() = default;

// The component can hold a pointer back to this object, so it is told before the object goes away.
TVOZaRFD::~TVOZaRFD() {
  if (fsECF) fsECF->RFDLiberado(this);
}

// Keeps the two-way link consistent: the old component is detached only if it still points here.
// The field is set before SetRFD, so a call back into this method with the same component ends at
// the first test.
void TVOZaRFD::SetECF(TVURaDORComponente* AValue) {
  if (AValue == fsECF) return;
  if (fsECF && fsECF->RFD() == this) fsECF->SetRFD(nullptr);
  fsECF = AValue;
  if (fsECF) fsECF->SetRFD(this);
}

// The default is filled in on first use, so the folder is known even when nobody set it.
QString TVOZaRFD::DirRFD() {
  if (fsDirRFD.isEmpty()) fsDirRFD = QDir(PastaDoPrograma()).filePath(QStringLiteral("RFD"));
  return fsDirRFD;
}

// Refused while active because Ativar has already derived the printer's folder from this one. An
// empty value brings the default back at the next DirRFD().
void TVOZaRFD::SetDirRFD(const QString& AValue) {
  if (fsAtivo) throw EVOZaRFD(QStringLiteral("DirRFD não pode ser modificado com o VOZaRFD Ativo"));
  QString d = AValue;
  while (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))) d.chop(1);
  fsDirRFD = d;
}

// Empty until Ativar has set the printer's folder; Desativar does not clear it.
QString TVOZaRFD::DirECFLog() const { return fsDirECF.isEmpty() ? QString() : QDir(fsDirECF).filePath(QStringLiteral("log")); }
// The month is that of the movement day, not of the computer's clock, so a day closed after the
// month has turned still lands in its own folder.
QString TVOZaRFD::DirECFMes() const {
  return QDir(fsDirECF).filePath(fsDiaMov.date().toString(QStringLiteral("yyyyMM")));
}
QString TVOZaRFD::ArqINI() const {
  return fsDirECF.isEmpty() ? QString() : QDir(fsDirECF).filePath(QStringLiteral("VOZaRFD.ini"));
}
QString TVOZaRFD::ArqRFDID() {
  return DirRFD().isEmpty() ? QString() : QDir(DirRFD()).filePath(QStringLiteral("rfdid.ini"));
}
// Depends on fsDiaMov twice, for the month folder and for the name. Its existence tells GerarRFD
// that the day has totals to record.
QString TVOZaRFD::ArqReducaoZ() const {
  return QDir(DirECFMes()).filePath(QStringLiteral("rz") + fsDiaMov.date().toString(QStringLiteral("yyMMdd")) +
                                    QStringLiteral(".ini"));
}
// Takes the day as a parameter, so the name can be built for a day other than the current one.
// ECF_RFDID and the serial number must be loaded before.
QString TVOZaRFD::NomeArqRFD(const QDateTime& DtMov) const {
  return QDir(QDir(fsDirECF).filePath(DtMov.date().toString(QStringLiteral("yyyyMM"))))
      .filePath(MontaNomeArqECF(ECF_RFDID, fsNumSerie, DtMov));
}
// The existence of this file is the sign that a coupon is pending; EfetuaPagamento, CancelaCupom
// and DescarregaCupom decide by it.
QString TVOZaRFD::ArqCupom() const { return QDir(DirECFLog()).filePath(QStringLiteral("cupom.ini")); }

void TVOZaRFD::SetSH_CNPJ(const QString& v) { SH_CNPJ = SomenteNumeros(v).trimmed(); }
// The cut to 14 digits matches the width of the field in records E01 and E02.
void TVOZaRFD::SetCONT_CNPJ(const QString& v) { CONT_CNPJ = SomenteNumeros(v).left(14).trimmed(); }

// mkdir makes a single level, so the parent must exist already. That is why Ativar creates the RFD
// folder, then the printer's folder, then its log folder.
void TVOZaRFD::CriarPasta(const QString& Pasta) {
  if (QFileInfo(Pasta).isDir()) return;
  if (!QDir().mkdir(Pasta)) throw EVOZaRFDDirInvalido(QStringLiteral("Erro ao criar o diretório: ") + Pasta);
}

// The time is dropped, leaving midnight, so that two moments of the same day are the same movement
// day.
void TVOZaRFD::SetDiaMov(const QDateTime& AValue) { fsDiaMov = QDateTime(AValue.date(), QTime()); }

// ---- Activation ----

void TVOZaRFD::Ativar() {
  if (fsAtivo) return;
  // Clears what a previous printer left, including the taxpayer's data. Values put in the CONT_
  // fields before activation are therefore lost; they come from VOZaRFD.ini or from the printer.
  Desativar();
  CriarPasta(DirRFD());
  // Comes before the checks on the printer, so the table of makers and models exists even when
  // activation fails on them.
  CriarArqRFDID(ArqRFDID());
  if (!fsECF) throw EVOZaRFD(QStringLiteral("VOZaRFD não está associado a VURaDOR"));
  if (!fsECF->Ativo()) throw EVOZaRFD(QStringLiteral("VURaDOR associado a VOZaRFD não está Ativo"));
  fsNumSerie = fsECF->NumSerie().trimmed();
  // The folder is named from the serial's letters and digits only.
  QString nome = SomenteAlfanumericos(fsNumSerie).right(11);
  // At most eleven characters are left, split like a short file name: "00012345678" becomes
  // "00012345.678". With eight or fewer there is no dot.
  if (nome.size() > 8) nome = nome.left(8) + QLatin1Char('.') + nome.mid(8, 3);
  if (nome.isEmpty()) throw EVOZaRFDDirInvalido(QStringLiteral("Número de série do ECF inválido: ") + fsNumSerie);
  fsDirECF = QDir(DirRFD()).filePath(nome);
  CriarPasta(fsDirECF);
  CriarPasta(DirECFLog());
  // Needs the printer's folder, because the path of cupom.ini is built from it. A coupon left by
  // an earlier run is pending again from here.
  CarregarCupom();
  QString cnpj, ie;
  // This model is not asked for CNPJ and IE; both stay blank for a first VOZaRFD.ini.
  if (fsECF->Modelo() != ecfSchalter) {
    cnpj = fsECF->CNPJ();
    ie = fsECF->IE();
  }
  const int cro = InteiroRFD(fsECF->NumCRO());
  const QString rfdid = fsECF->ECF().RFDID();
  // Once the file exists it rules, and the printer refreshes only the CRO, and only when it gives
  // one above zero.
  if (QFileInfo::exists(ArqINI())) {
    LerINI();
    if (cro > 0) ECF_CROAtual = cro;
  } else {
    // First use of this printer: the file is born with what the printer can tell. Name, address
    // and user data stay unset, and VerificaParametros reports them until they are filled in.
    SetCONT_CNPJ(cnpj);
    CONT_IE = SomenteNumeros(ie).left(14).trimmed();
    ECF_CROAtual = cro;
    ECF_RFDID = rfdid.toUpper().left(3);
    AtoCotepe = QStringLiteral("PC5207 01.00.00");
    SetDiaMov(fsECF->DataMovimento());
    GravarINI();
  }
  // Comes after the file is read, because it compares the printer's day with the saved DiaMov and
  // may have to close that day with the data just loaded.
  VerificaNovoDia();
  // Set last, so an exception in a step above leaves the object inactive.
  fsAtivo = true;
}

// Only the coupon in memory goes; cupom.ini stays on disk for the next Ativar. The value -1 marks
// numbers never informed, since 0 can be a real one.
void TVOZaRFD::Desativar() {
  fsAtivo = false;
  LimparCupom();
  ECF_CROAtual = 0;
  ECF_RFDID.clear();
  ECF_DataHoraSwBasico = QDateTime();
  CONT_RazaoSocial.clear();
  CONT_CNPJ.clear();
  CONT_IE.clear();
  CONT_Endereco.clear();
  CONT_NumUsuario = -1;
  CONT_GTCadastro = -1;
  CONT_CROCadastro = -1;
  CONT_DataHoraCadastro = QDateTime();
}

// State and software house errors raise at once, while gaps in VOZaRFD.ini are gathered into one
// message, so that the user can fix the file in a single pass.
void TVOZaRFD::VerificaParametros() {
  if (!fsAtivo) throw EVOZaRFD(QStringLiteral("VOZaRFD não está Ativo"));
  if (!fsECF) throw EVOZaRFD(QStringLiteral("VOZaRFD não está associado a VURaDOR"));
  if (!fsECF->Ativo()) throw EVOZaRFD(QStringLiteral("VURaDOR não está Ativo"));
  if (fsIgnoraEcfMfd && fsECF->ECF().MFD())
    throw EVOZaRFD(QStringLiteral("ECFs com MFD devem gerar arquivo conforme CAT 17/04"));
  if (SH_CNPJ.isEmpty() || SH_NomeAplicativo.isEmpty() || SH_RazaoSocial.isEmpty() || SH_VersaoAplicativo.isEmpty())
    throw EVOZaRFDSH_Invalido(QStringLiteral("Dados da Software House incompletos. \r\n\r\nFavor informar ao VOZaRFD os "
                                             "campos: \r\nSH_RazaoSocial, SH_CNPJ, \r\nSH_NomeAplicativo, "
                                             "SH_VersaoAplicativo"));
  QString erro;
  const QString achado = AchaRFDID(ECF_RFDID);
  // AchaRFDID adds " | " only when it knows the model, so a result without the bar means that just
  // the maker was found.
  if (achado.isEmpty() || !achado.contains(QLatin1Char('|'))) {
    erro += QStringLiteral("RFDID (") + ECF_RFDID +
            (achado.isEmpty() ? QStringLiteral(") não encontrado.") : QStringLiteral(") não especifica o modelo.")) +
            kCRLF + QStringLiteral("Consulte o arquivo:") + kCRLF + ArqRFDID() + kCRLF;
  }
  if (ECF_CROAtual == 0) erro += QStringLiteral("CRO Atual do ECF, não definido ") + kCRLF;
  if (!erro.isEmpty()) erro += kCRLF;
  QString cont;
  if (CONT_RazaoSocial.isEmpty()) cont += QStringLiteral("Razão Social, ");
  if (CONT_CNPJ.isEmpty()) cont += QStringLiteral("CNPJ, ");
  if (CONT_Endereco.isEmpty()) cont += QStringLiteral("Endereço, ");
  if (!cont.isEmpty())
    erro += cont + kCRLF + QStringLiteral("do Contribuinte, não definido(s).") + kCRLF +
            QStringLiteral("(Obtenha esses dados no Cabeçalho da Leitura X)") + kCRLF + kCRLF;
  QString usuario;
  // A user number starts at 1, while the CRO of the registration may be 0; only a negative one
  // counts as missing.
  if (CONT_NumUsuario <= 0) usuario += QStringLiteral("Numero de Usuário, ") + kCRLF;
  if (!CONT_DataHoraCadastro.isValid()) usuario += QStringLiteral("Data/Hora do Cadastro, ") + kCRLF;
  if (CONT_CROCadastro < 0) usuario += QStringLiteral("CRO no momento do Cadastro, ") + kCRLF;
  if (!usuario.isEmpty())
    erro += usuario + QStringLiteral("do Usuário atual do ECF, não definido(s).") + kCRLF +
            QStringLiteral("(Obtenha esses dados a partir de uma Leitura da Memória Fiscal)");
  // The pieces may be nothing but line breaks, hence the trim before deciding that something is
  // missing.
  if (!erro.trimmed().isEmpty())
    throw EVOZaRFDINIIncompleto(QStringLiteral("Arquivo \"VOZaRFD.ini\" não configurado corretamente") + kCRLF +
                                ArqINI() + kCRLF + kCRLF + erro);
}

// ---- Identification files ----

void TVOZaRFD::LerINI() {
  if (!QFileInfo::exists(ArqINI())) throw EVOZaRFD(QStringLiteral("Arquivo: ") + ArqINI() + QStringLiteral(" não encontrado."));
  TIniMemoria ini;
  ini.SetLinhas(LinhasDoArquivo(ArqINI()));
  const QString e = QStringLiteral("ECF"), c = QStringLiteral("CONTRIBUINTE");
  const QDate dia = QDate::fromString(ini.LerTexto(e, QStringLiteral("DiaMov")), QStringLiteral("yyyyMMdd"));
  // Without a readable DiaMov, the last change of the file stands in for the last day of movement.
  SetDiaMov(dia.isValid() ? QDateTime(dia, QTime()) : QFileInfo(ArqINI()).lastModified());
  ECF_CROAtual = ini.LerInteiro(e, QStringLiteral("CROAtual"), 0);
  ECF_RFDID = ini.LerTexto(e, QStringLiteral("RFDID")).toUpper().left(3);
  AtoCotepe = ini.LerTexto(e, QStringLiteral("VersaoAtoCotepe"), QStringLiteral("PC5207 01.00.00")).left(15);
  ECF_DataHoraSwBasico = TextoCompactoParaDataHora(ini.LerTexto(e, QStringLiteral("DataHoraSwBasico")));
  // Name, IE and address are cut here to the widths they have in record E02: 40, 14 and 120.
  CONT_RazaoSocial = ini.LerTexto(c, QStringLiteral("Nome")).left(40).trimmed();
  SetCONT_CNPJ(ini.LerTexto(c, QStringLiteral("CNPJ")));
  CONT_IE = SomenteNumeros(ini.LerTexto(c, QStringLiteral("IE"))).left(14).trimmed();
  CONT_Endereco = ini.LerTexto(c, QStringLiteral("Endereco")).left(120).trimmed();
  // A missing number becomes -1, the value VerificaParametros takes as not defined.
  CONT_NumUsuario = ini.LerInteiro(c, QStringLiteral("NumUsuario"), -1);
  CONT_DataHoraCadastro = TextoCompactoParaDataHora(ini.LerTexto(c, QStringLiteral("DataHoraCadastro")));
  CONT_CROCadastro = ini.LerInteiro(c, QStringLiteral("CROCadastro"), -1);
  CONT_GTCadastro = LerNumeroIni(ini.LerTexto(c, QStringLiteral("GTCadastro")), -1);
}

// Rewrites the whole file from the fields, so a key outside this list does not survive. A new
// field needs its line both here and in LerINI.
void TVOZaRFD::GravarINI() {
  const auto data = [](const QDateTime& d) { return d.isValid() ? DataHoraParaTextoCompacto(d) : kSemData; };
  const QStringList l{QStringLiteral("[ECF]"),
                      QStringLiteral("DiaMov=") + DataParaTextoCompacto(fsDiaMov),
                      QStringLiteral("CROAtual=") + QString::number(ECF_CROAtual),
                      QStringLiteral("RFDID=") + ECF_RFDID,
                      QStringLiteral("VersaoAtoCotepe=") + AtoCotepe,
                      QStringLiteral("DataHoraSwBasico=") + data(ECF_DataHoraSwBasico),
                      QString(),
                      QStringLiteral("[CONTRIBUINTE]"),
                      QStringLiteral("Nome=") + CONT_RazaoSocial,
                      QStringLiteral("CNPJ=") + CONT_CNPJ,
                      QStringLiteral("IE=") + CONT_IE,
                      QStringLiteral("Endereco=") + CONT_Endereco,
                      QStringLiteral("NumUsuario=") + QString::number(CONT_NumUsuario),
                      QStringLiteral("DataHoraCadastro=") + data(CONT_DataHoraCadastro),
                      QStringLiteral("CROCadastro=") + QString::number(CONT_CROCadastro),
                      QStringLiteral("GTCadastro=") + NumeroIni(CONT_GTCadastro)};
  GravarArquivoInteiro(ArqINI(), TextoIni(l));
}

// An existing file is left alone, so makers and models added to it by hand are kept.
void TVOZaRFD::CriarArqRFDID(const QString& NomeArq) {
  if (NomeArq.isEmpty() || QFileInfo::exists(NomeArq)) return;
  QStringList l{QStringLiteral("[Marcas]")};
  for (const char* m : kMarcasRFD) l << QString::fromLatin1(m);
  l << QString() << QStringLiteral("[Modelos]");
  for (const char* m : kModelosRFD) l << QString::fromLatin1(m);
  GravarArquivoInteiro(NomeArq, TextoIni(l));
}

// "BE1" gives "BEMATECH | ECF-IF MP-20 FI" with the default table; a known maker with an unknown
// model gives only the maker; an unknown maker gives an empty text.
QString TVOZaRFD::AchaRFDID(const QString& RFDID) {
  const QString id = RFDID.trimmed();
  const QString arq = ArqRFDID();
  if (id.size() < 2 || arq.isEmpty()) return {};
  CriarArqRFDID(arq);
  TIniMemoria ini;
  ini.SetLinhas(LinhasDoArquivo(arq));
  QString r = ini.LerTexto(QStringLiteral("Marcas"), id.left(2));
  if (r.isEmpty()) return {};
  if (id.size() >= 3) {
    const QString modelo = ini.LerTexto(QStringLiteral("Modelos"), id.left(3));
    if (!modelo.isEmpty()) r += QStringLiteral(" | ") + modelo;
  }
  return r;
}

// ---- Day change ----

void TVOZaRFD::VerificaNovoDia() {
  // Starts from the current day, so when the printer cannot give its date nothing changes.
  QDateTime novo = fsDiaMov;
  try {
    novo = QDateTime(fsECF->DataMovimento().date(), QTime());
  } catch (const std::exception&) {
  }
  if (novo.isValid() && novo.date() != fsDiaMov.date()) {
    // The old day's file is normally written by ReducaoZ; only a day left without one is closed
    // here. fsDiaMov still holds the old day at this point, so the names point to that day's
    // files.
    if (fsDiaMov.isValid() && !QFileInfo::exists(ArqRFD())) {
      if (!QFileInfo::exists(ArqReducaoZ())) RecuperaReducaoZ();
      GerarRFD();
    }
    // Only after the old day is closed. When GerarRFD raises, the day does not advance and the
    // next check tries again.
    SetDiaMov(novo);
    GravarINI();
  }
  // Runs even when the day is the same, so the month folder exists, and after the day is set, so
  // it is the new month's.
  CriarPasta(DirECFMes());
}

// Compares with the computer's clock first, so the printer is asked for its date only when the
// stored day is already past.
void TVOZaRFD::NovoDiaSeVencido() {
  if (fsDiaMov.date() < QDate::currentDate()) VerificaNovoDia();
}

void TVOZaRFD::RecuperaReducaoZ() {
  QString dados;
  try {
    dados = fsECF->DadosUltimaReducaoZ();
  } catch (const std::exception&) {
  }
  // Without data there is no Z file, and GerarRFD then writes the day without records E12 and E13.
  if (dados.isEmpty()) return;
  QStringList linhas = dados.split(QStringLiteral("\r\n"));
  TIniMemoria ini;
  ini.SetLinhas(linhas);
  // The printer returns its last reduction, which may belong to another day; its totals must not
  // enter this one.
  if (ini.LerTexto(QStringLiteral("ECF"), QStringLiteral("DataMovimento")) !=
      fsDiaMov.date().toString(QStringLiteral("dd/MM/yy")))
    return;
  // The time recorded is that of the recovery.
  GravarChaveIni(linhas, QStringLiteral("ECF"), QStringLiteral("DataHoraEmissao"),
                 DataHoraParaTextoCompacto(QDateTime::currentDateTime()));
  CriarPasta(DirECFMes());
  GravarArquivoInteiro(ArqReducaoZ(), TextoIni(linhas));
}

// ---- Record lines ----

QString TVOZaRFD::CalcHashLog(const QString& Linha) {
  // The first event replaces the whole calculation, the second supplies only the key, and without
  // either the key is the taxpayer's CNPJ. GerarRFD calculates again to compare, so the key must
  // not change between writing a line and closing the day.
  QString hash;
  if (OnCalcHashLog) {
    OnCalcHashLog(Linha, hash);
    return hash;
  }
  QString chave;
  if (OnGetKeyHashLog) OnGetKeyHashLog(chave);
  if (chave.isEmpty()) chave = CONT_CNPJ;
  // The CRC is written in decimal: the largest, 65535, gives "00065535".
  return QString::number(CalcularCRC16(TextoParaAnsi(Linha + chave))).rightJustified(8, QLatin1Char('0'));
}

// With an empty hash the line goes without the "|$|" mark, and GerarRFD then has nothing to
// compare.
QString TVOZaRFD::LinhaComHash(const QString& Linha) {
  const QString h = CalcHashLog(Linha);
  return h.isEmpty() ? Linha : Linha + QStringLiteral("|$|") + h;
}

void TVOZaRFD::GravarLinha(const QString& Arquivo, const QString& Linha) {
  GravarArquivo(QDir(DirECFLog()).filePath(Arquivo), TextoParaAnsi(Linha), true, true);
}

// CancelaCupom changes this line by position. CCF takes 0 to 5, COO 6 to 11, then 8 for the date,
// 14, 13 and 1, 13 and 1, and 14, which puts the cancel letter at index 76. A change of width
// before it must be repeated there.
QString TVOZaRFD::LinhaE14() const {
  const TVOZaRFDCupom& c = fsCupom;
  return NumRFD(c.CCF, 6) + NumRFD(c.COO, 6) + DataParaTextoCompacto(c.DataEmissao) + ValRFD(c.SubTotal, 14) +
         ValRFD(c.Desconto, 13) + c.TipoDesconto + ValRFD(c.Acrescimo, 13) + c.TipoAcrescimo +
         ValRFD(c.TotalLiquido, 14) + c.Cancelado + QString(13, QLatin1Char('0')) + c.OrdemDA +
         TxtRFD(c.NomeConsumidor, 40) + CompletarZeros(c.DoctoConsumidor, 14);
}

QString TVOZaRFD::LinhaE15(int Indice) const {
  const TVOZaRFDItemCupom& i = fsCupom.Itens.at(Indice);
  const bool arredonda = fsECF && fsECF->Arredonda();
  double total = i.Qtd * i.ValorUnitario - i.Desconto + i.Acrescimo;
  // Follows the printer's own rule, or the total would differ from the paper: 1.25 x 1.99 = 2.4875
  // gives 2.49 rounded and 2.48 truncated. The record notes which one with "A" or "T"; without a
  // printer it truncates.
  total = arredonda ? ArredondarABNT(total, 2) : double(TruncarFixo(total * 100)) / 100;
  // Quantity and price go without a separator, and their places close the record so that it can be
  // read back: 1.5 is written "0000150" with a 2.
  const int dq = CasasRFD(i.Qtd), dp = CasasRFD(i.ValorUnitario);
  // COO comes before CCF here, the reverse of record E14.
  return NumRFD(fsCupom.COO, 6) + NumRFD(fsCupom.CCF, 6) + NumRFD(Indice + 1, 3) + TxtRFD(i.Codigo, 14) +
         TxtRFD(i.Descricao, 100) + NumRFD(qint64(ArredondarABNT(i.Qtd * std::pow(10.0, dq), 0)), 7) +
         TxtRFD(i.Unidade.trimmed().isEmpty() ? QStringLiteral("UN") : i.Unidade, 3) +
         NumRFD(qint64(ArredondarABNT(i.ValorUnitario * std::pow(10.0, dp), 0)), 8) + ValRFD(i.Desconto, 8) +
         ValRFD(i.Acrescimo, 8) + ValRFD(total, 14) + TxtRFD(i.Aliquota, 7) + i.Cancelado +
         QString(33, QLatin1Char('0')) + (arredonda ? QLatin1Char('A') : QLatin1Char('T')) + QString::number(dq) +
         QString::number(dp);
}

QString TVOZaRFD::LinhaE21(const TVOZaRFDPagamentoCupom& P, int COO, int CCF) const {
  // The GNF is read from the printer when the line is built, not when the payment was made. COO
  // and CCF come as parameters because a payment may have no pending coupon behind it.
  return NumRFD(COO, 6) + NumRFD(CCF, 6) + NumRFD(InteiroRFD(fsECF->NumGNF()), 6) + TxtRFD(P.Descricao, 15) +
         ValRFD(P.ValorPago, 13) + QLatin1Char('N') + QString(13, QLatin1Char('0'));
}

// ---- Pending coupon ----

void TVOZaRFD::LimparCupom() {
  // The formatted texts run parallel to the items, so both lists must be emptied together.
  fsCupom.Clear();
  fsIniItens.clear();
}

// Called after each change, and writes the whole file again so that CarregarCupom can restore the
// coupon after a restart.
void TVOZaRFD::SalvarCupom() {
  const TVOZaRFDCupom& c = fsCupom;
  QStringList l{QStringLiteral("[Cupom]"),
                QStringLiteral("COO=") + QString::number(c.COO),
                QStringLiteral("CCF=") + QString::number(c.CCF),
                QStringLiteral("DataEmissao=") + DataParaTextoCompacto(c.DataEmissao),
                QStringLiteral("Desconto=") + NumeroIni(c.Desconto),
                QStringLiteral("Acrescimo=") + NumeroIni(c.Acrescimo),
                QStringLiteral("SubTotal=") + NumeroIni(c.SubTotal),
                QStringLiteral("TotalLiquido=") + NumeroIni(c.TotalLiquido),
                QStringLiteral("TipoDesconto=") + c.TipoDesconto,
                QStringLiteral("TipoAcrescimo=") + c.TipoAcrescimo,
                QStringLiteral("OdemDA=") + c.OrdemDA,
                QStringLiteral("Cancelado=") + c.Cancelado,
                QStringLiteral("NomeConsumidor=") + c.NomeConsumidor,
                QStringLiteral("DoctoConsumidor=") + c.DoctoConsumidor};
  // The item sections are kept as written: each item is formatted once.
  while (fsIniItens.size() > c.Itens.size()) fsIniItens.removeLast();
  while (fsIniItens.size() < c.Itens.size()) fsIniItens << QByteArray();
  QByteArray texto = TextoIni(l);
  for (int i = 0; i < c.Itens.size(); ++i) {
    // An empty entry means an item that is new or was changed. Formatted text begins with a line
    // break, so it is never empty itself.
    if (fsIniItens[i].isEmpty()) {
      const TVOZaRFDItemCupom& t = c.Itens[i];
      fsIniItens[i] = TextoIni(
          {QString(), QStringLiteral("[Item_Cupom") + NumRFD(i, 3) + QLatin1Char(']'), QStringLiteral("Codigo=") + t.Codigo,
           QStringLiteral("Descricao=") + t.Descricao, QStringLiteral("Qtd=") + NumeroIni(t.Qtd),
           QStringLiteral("ValorUnit=") + NumeroIni(t.ValorUnitario), QStringLiteral("Aliquota=") + t.Aliquota,
           QStringLiteral("Unidade=") + t.Unidade, QStringLiteral("Desconto=") + NumeroIni(t.Desconto),
           QStringLiteral("Acrescimo=") + NumeroIni(t.Acrescimo), QStringLiteral("Cancelado=") + t.Cancelado});
    }
    texto += fsIniItens[i];
  }
  QStringList p;
  // Payments are formatted again at each save. Their sections, like those of the items, count from
  // zero without gaps, as the reader requires.
  for (int i = 0; i < c.Pagamentos.size(); ++i)
    p << QString() << QStringLiteral("[Pagamento_Cupom") + NumRFD(i, 2) + QLatin1Char(']')
      << QStringLiteral("Descricao=") + c.Pagamentos[i].Descricao
      << QStringLiteral("ValorPago=") + NumeroIni(c.Pagamentos[i].ValorPago);
  texto += TextoIni(p);
  GravarArquivoInteiro(ArqCupom(), texto);
}

void TVOZaRFD::CarregarCupom() {
  LimparCupom();
  if (!QFileInfo::exists(ArqCupom())) return;
  TIniMemoria ini;
  ini.SetLinhas(LinhasDoArquivo(ArqCupom()));
  const QString s = QStringLiteral("Cupom");
  // One-letter fields: the first letter in upper case, or the default when the key is blank or
  // absent.
  const auto letra = [&](const QString& sec, const char* k, QChar padrao) {
    const QString v = ini.LerTexto(sec, QLatin1String(k)).trimmed().toUpper();
    return v.isEmpty() ? padrao : v.at(0);
  };
  TVOZaRFDCupom& c = fsCupom;
  c.COO = ini.LerInteiro(s, QStringLiteral("COO"));
  c.CCF = ini.LerInteiro(s, QStringLiteral("CCF"));
  c.DataEmissao = TextoCompactoParaDataHora(ini.LerTexto(s, QStringLiteral("DataEmissao")));
  c.Desconto = LerNumeroIni(ini.LerTexto(s, QStringLiteral("Desconto")), 0);
  c.Acrescimo = LerNumeroIni(ini.LerTexto(s, QStringLiteral("Acrescimo")), 0);
  c.SubTotal = LerNumeroIni(ini.LerTexto(s, QStringLiteral("SubTotal")), 0);
  c.TotalLiquido = LerNumeroIni(ini.LerTexto(s, QStringLiteral("TotalLiquido")), 0);
  c.TipoDesconto = letra(s, "TipoDesconto", QLatin1Char('V'));
  c.TipoAcrescimo = letra(s, "TipoAcrescimo", QLatin1Char('V'));
  // The key must be spelled as SalvarCupom writes it; under another name the order would silently
  // become "D".
  c.OrdemDA = letra(s, "OdemDA", QLatin1Char('D'));
  c.Cancelado = letra(s, "Cancelado", QLatin1Char('N'));
  c.NomeConsumidor = ini.LerTexto(s, QStringLiteral("NomeConsumidor"));
  c.DoctoConsumidor = ini.LerTexto(s, QStringLiteral("DoctoConsumidor"));
  // The first section without a Descricao ends the list, so a gap in the numbers would hide the
  // items after it.
  for (int i = 0;; ++i) {
    const QString sec = QStringLiteral("Item_Cupom") + NumRFD(i, 3);
    if (!ini.ValorExiste(sec, QStringLiteral("Descricao"))) break;
    TVOZaRFDItemCupom t;
    t.Codigo = ini.LerTexto(sec, QStringLiteral("Codigo"));
    t.Descricao = ini.LerTexto(sec, QStringLiteral("Descricao"));
    t.Qtd = LerNumeroIni(ini.LerTexto(sec, QStringLiteral("Qtd")), 0);
    t.ValorUnitario = LerNumeroIni(ini.LerTexto(sec, QStringLiteral("ValorUnit")), 0);
    t.Aliquota = ini.LerTexto(sec, QStringLiteral("Aliquota"));
    t.Unidade = ini.LerTexto(sec, QStringLiteral("Unidade"));
    t.Desconto = LerNumeroIni(ini.LerTexto(sec, QStringLiteral("Desconto")), 0);
    t.Acrescimo = LerNumeroIni(ini.LerTexto(sec, QStringLiteral("Acrescimo")), 0);
    t.Cancelado = letra(sec, "Cancelado", QLatin1Char('N'));
    c.Itens << t;
  }
  for (int i = 0;; ++i) {
    const QString sec = QStringLiteral("Pagamento_Cupom") + NumRFD(i, 2);
    if (!ini.ValorExiste(sec, QStringLiteral("Descricao"))) break;
    c.Pagamentos << TVOZaRFDPagamentoCupom{ini.LerTexto(sec, QStringLiteral("Descricao")),
                                           LerNumeroIni(ini.LerTexto(sec, QStringLiteral("ValorPago")), 0)};
  }
}

void TVOZaRFD::DescarregaCupom() {
  // No cupom.ini means nothing pending, and only leftovers in memory are dropped.
  if (!QFileInfo::exists(ArqCupom())) {
    LimparCupom();
    return;
  }
  GravarLinha(QStringLiteral("e14.txt"), LinhaComHash(LinhaE14()));
  QStringList itens;
  // The item lines are joined and written with a single append, each with its own hash.
  for (int i = 0; i < fsCupom.Itens.size(); ++i) itens << LinhaComHash(LinhaE15(i));
  if (!itens.isEmpty()) GravarLinha(QStringLiteral("e15.txt"), itens.join(kCRLF));
  for (const TVOZaRFDPagamentoCupom& p : fsCupom.Pagamentos)
    GravarLinha(QStringLiteral("e21.txt"), LinhaComHash(LinhaE21(p, fsCupom.COO, fsCupom.CCF)));
  LimparCupom();
  // Removed after the records are written, so an exception above leaves the coupon pending on
  // disk.
  QFile::remove(ArqCupom());
}

void TVOZaRFD::AbreCupom() {
  // The previous coupon stays pending until the next document. It is recorded before the day
  // check, so that it enters the logs of its own day and not those of the new one.
  DescarregaCupom();
  NovoDiaSeVencido();
  fsCupom.CCF = InteiroRFD(fsECF->NumCCF());
  fsCupom.COO = InteiroRFD(fsECF->NumCupom());
  fsCupom.DataEmissao = QDateTime::currentDateTime();
  const TVURaDORConsumidor& c = fsECF->ECF().Consumidor();
  fsCupom.NomeConsumidor = c.Nome();
  fsCupom.DoctoConsumidor = SomenteNumeros(c.Documento()).trimmed();
  // Creates cupom.ini, and from here the coupon counts as pending.
  SalvarCupom();
}

void TVOZaRFD::VendeItem(const QString& Codigo, const QString& Descricao, double Qtd, double ValorUnitario,
                         const QString& Unidade, double ValorDescAcres, const QString& Aliquota) {
  TVOZaRFDItemCupom i;
  i.Codigo = Codigo;
  i.Descricao = Descricao;
  i.Qtd = Qtd;
  i.ValorUnitario = ValorUnitario;
  i.Unidade = Unidade;
  i.Aliquota = Aliquota;
  // One signed value serves for both: 0.50 is a surcharge, and -0.50 becomes a discount of 0.50.
  if (ValorDescAcres >= 0) i.Acrescimo = ValorDescAcres;
  else i.Desconto = -ValorDescAcres;
  fsCupom.Itens << i;
  SalvarCupom();
}

// NumItem counts from 1, and a number outside the list is ignored. The item stays with an "S", so
// the numbers of the others do not move.
void TVOZaRFD::CancelaItemVendido(int NumItem) {
  if (NumItem < 1 || NumItem > fsCupom.Itens.size()) return;
  fsCupom.Itens[NumItem - 1].Cancelado = QLatin1Char('S');
  // Its stored text still says "not cancelled"; clearing it makes SalvarCupom format the item
  // again.
  if (NumItem <= fsIniItens.size()) fsIniItens[NumItem - 1].clear();
  SalvarCupom();
}

void TVOZaRFD::SubTotalizaCupom(double DescontoAcrescimo) {
  if (DescontoAcrescimo > 0) fsCupom.Acrescimo = DescontoAcrescimo;
  else fsCupom.Desconto = -DescontoAcrescimo;
  fsCupom.TotalLiquido = fsECF->Subtotal();
  // The printer gives the net total, and the gross one is worked back: a discount of 5 arrives as
  // -5, so a net 95 gives 100.
  fsCupom.SubTotal = ArredondarABNT(fsCupom.TotalLiquido - DescontoAcrescimo, 2);
  SalvarCupom();
}

void TVOZaRFD::EfetuaPagamento(const QString& DescricaoFormaPagto, double Valor) {
  const TVOZaRFDPagamentoCupom p{DescricaoFormaPagto.left(15), Valor};
  // A payment of the pending coupon waits with it. Without one, the line goes straight to the log
  // with the printer's current counters.
  if (QFileInfo::exists(ArqCupom())) {
    fsCupom.Pagamentos << p;
    SalvarCupom();
  } else {
    GravarLinha(QStringLiteral("e21.txt"),
                LinhaComHash(LinhaE21(p, InteiroRFD(fsECF->NumCupom()), InteiroRFD(fsECF->NumCCF()))));
  }
}

void TVOZaRFD::FechaCupom() {
  const TVURaDORConsumidor& c = fsECF->ECF().Consumidor();
  // A consumer informed during the sale replaces the one taken at the opening; otherwise that one
  // stays.
  if (c.Atribuido()) {
    fsCupom.NomeConsumidor = c.Nome();
    fsCupom.DoctoConsumidor = SomenteNumeros(c.Documento()).trimmed();
  }
  // The coupon is only saved, not recorded yet, so CancelaCupom can still mark it while it is
  // pending.
  SalvarCupom();
}

void TVOZaRFD::CancelaCupom(int COO) {
  // The pending coupon is marked before it is recorded, so its E14 line is born cancelled.
  if (QFileInfo::exists(ArqCupom()) && COO == fsCupom.COO) {
    fsCupom.Cancelado = QLatin1Char('S');
    SalvarCupom();
    DescarregaCupom();
    return;
  }
  // A coupon already recorded: the day's line of that COO is marked, never another one.
  const QString arq = QDir(DirECFLog()).filePath(QStringLiteral("e14.txt"));
  QStringList linhas = LinhasDoArquivo(arq);
  const QString coo = NumRFD(COO, 6);
  // Goes from the end, so the latest line with that COO is the one marked.
  for (int i = linhas.size() - 1; i >= 0; --i) {
    QString l = linhas[i];
    const int h = int(l.indexOf(QStringLiteral("|$|")));
    if (h >= 0) l = l.left(h);
    // The old hash is already cut off. The line must reach index 76, and the COO is compared as
    // six digits: 123 as "000123".
    if (l.size() < 77 || l.mid(6, 6) != coo) continue;
    l[76] = QLatin1Char('S');
    // The content changed, so the hash is made again; with the old one GerarRFD would take the
    // line as altered.
    linhas[i] = LinhaComHash(l);
    GravarArquivoInteiro(arq, TextoIni(linhas));
    return;
  }
  throw EVOZaRFD(QStringLiteral("Cupom de COO %1 não encontrado nos registros do dia; nada foi alterado.").arg(coo));
}

void TVOZaRFD::Documento(const QString& Denominacao) {
  // The open coupon comes first, then the day check, as in AbreCupom, so that each record falls in
  // its own day.
  DescarregaCupom();
  NovoDiaSeVencido();
  const QString d = CompletarDireita(Denominacao, 2).toUpper();
  // Only the counter of the document's own kind is filled, RG, CC or RZ; the others stay as zeros
  // to hold the width.
  QString grg = QStringLiteral("000000"), cdc = QStringLiteral("0000"), crz = QStringLiteral("000000");
  if (d == QLatin1String("RG")) grg = NumRFD(InteiroRFD(fsECF->NumGRG()), 6);
  else if (d == QLatin1String("CC")) cdc = NumRFD(InteiroRFD(fsECF->NumCDC()), 4);
  else if (d == QLatin1String("RZ")) crz = NumRFD(InteiroRFD(fsECF->NumCRZ()), 6);
  GravarLinha(QStringLiteral("e16.txt"),
              LinhaComHash(NumRFD(InteiroRFD(fsECF->NumCupom()), 6) + NumRFD(InteiroRFD(fsECF->NumGNF()), 6) + grg +
                           cdc + crz + d + DataHoraParaTextoCompacto(QDateTime::currentDateTime())));
}

void TVOZaRFD::ReducaoZ(const QByteArray& DadosReducaoZ) {
  DescarregaCupom();
  // Logged before the day is closed, so that the reduction's own E16 line enters the file GerarRFD
  // writes below.
  Documento(QStringLiteral("RZ"));
  QString t = AnsiParaTexto(DadosReducaoZ);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList linhas = t.split(QLatin1Char('\n'));
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  TIniMemoria ini;
  ini.SetLinhas(linhas);
  const QString e = QStringLiteral("ECF");
  const int crz = InteiroRFD(ini.LerTexto(e, QStringLiteral("NumCRZ")));
  const int coo = InteiroRFD(ini.LerTexto(e, QStringLiteral("NumCOO")));
  // A counter found in the data is taken as the one before this reduction: 41 becomes "000042".
  // Without it, the printer's present number is used as it is. The COO follows the same rule.
  GravarChaveIni(linhas, e, QStringLiteral("NumCRZ"),
                 NumRFD(crz > 0 ? crz + 1 : InteiroRFD(fsECF->NumCRZ()), 6));
  GravarChaveIni(linhas, e, QStringLiteral("NumCOO"),
                 NumRFD(coo > 0 ? coo + 1 : InteiroRFD(fsECF->NumCupom()), 6));
  GravarChaveIni(linhas, e, QStringLiteral("DataHoraEmissao"), DataHoraParaTextoCompacto(QDateTime::currentDateTime()));
  CriarPasta(DirECFMes());
  GravarArquivoInteiro(ArqReducaoZ(), TextoIni(linhas));
  GerarRFD();
}

// ---- The day's file ----

void TVOZaRFD::GerarRFD() {
  // A coupon still pending belongs to this day and must be in the logs before they are read.
  DescarregaCupom();
  const QDir log(DirECFLog());
  const QStringList efiles{QStringLiteral("e14.txt"), QStringLiteral("e15.txt"), QStringLiteral("e16.txt"),
                           QStringLiteral("e21.txt")};
  const bool temZ = QFileInfo::exists(ArqReducaoZ());
  bool algum = temZ || QFileInfo::exists(ArqCupom());
  for (const QString& f : efiles) algum = algum || QFileInfo::exists(log.filePath(f));
  // A day with neither logs nor Z data produces no file.
  if (!algum) return;

  // "MAKER | MODEL" is split at the bar. With no model the second part is missing and its 20
  // columns are blank.
  const QStringList nomes = AchaRFDID(ECF_RFDID).split(QLatin1Char('|'));
  const QString fabricante = TxtRFD(nomes.value(0).trimmed(), 20), modelo = TxtRFD(nomes.value(1).trimmed(), 20);
  TIniMemoria z;
  // Without a Z file the INI stays empty, and the totals and the CRZ below come out as zeros.
  if (temZ) z.SetLinhas(LinhasDoArquivo(ArqReducaoZ()));
  const QString e = QStringLiteral("ECF"), tot = QStringLiteral("Totalizadores"), outras = QStringLiteral("OutrasICMS");
  const auto valorZ = [&](const QString& sec, const char* k) {
    return LerNumeroIni(z.LerTexto(sec, QLatin1String(k), QStringLiteral("0")), 0);
  };
  const QString crz = NumRFD(InteiroRFD(z.LerTexto(e, QStringLiteral("NumCRZ"), QStringLiteral("0"))), 6);
  const QString serie = TxtRFD(fsNumSerie, 20);
  // A letter that ends the serial number also has a column of its own, which is blank when the
  // last character is not a letter.
  const QChar ultima = fsNumSerie.isEmpty() ? QLatin1Char(' ') : fsNumSerie.back();
  const QString letra = EhLetra(ultima) ? QString(ultima) : QStringLiteral(" ");
  const QString usuario = NumRFD(CONT_NumUsuario, 2);
  const QString prefixo = serie + letra + modelo + usuario;
  const QString dia = DataParaTextoCompacto(fsDiaMov);

  QStringList r;
  r << QStringLiteral("E00") + serie + letra + usuario + QStringLiteral("ECF-IF ") + fabricante + modelo +
           CompletarZeros(SH_COO, 6) + CompletarZeros(SH_NumeroAplicativo, 2) + CompletarZeros(SH_CNPJ, 14) +
           CompletarZeros(SH_IE, 14) + CompletarZeros(SH_IM, 14) + TxtRFD(SH_RazaoSocial, 40) +
           TxtRFD(SH_NomeAplicativo, 40) + TxtRFD(SH_VersaoAplicativo, 10) + TxtRFD(SH_Linha1, 42) +
           TxtRFD(SH_Linha2, 42);
  // A printer number that is not purely numeric is replaced by "1", recorded as "001".
  const QString numEcf = SoNumeros(fsECF->NumECF().trimmed()) ? fsECF->NumECF().trimmed() : QStringLiteral("1");
  r << QStringLiteral("E01") + serie + letra + QStringLiteral("ECF-IF ") + fabricante + modelo +
           TxtRFD(fsECF->NumVersao(), 10) +
           (ECF_DataHoraSwBasico.isValid() ? DataHoraParaTextoCompacto(ECF_DataHoraSwBasico) : Espacos(14)) +
           CompletarZeros(numEcf, 3) + CompletarZeros(CONT_CNPJ, 14) + QStringLiteral("ALT") + crz + crz + dia + dia +
           QStringLiteral("01.00.00") + TxtRFD(AtoCotepe, 15);
  r << QStringLiteral("E02") + serie + letra + modelo + CompletarZeros(CONT_CNPJ, 14) + TxtRFD(CONT_IE, 14) +
           TxtRFD(CONT_RazaoSocial, 40) + TxtRFD(CONT_Endereco, 120) +
           (CONT_DataHoraCadastro.isValid() ? DataHoraParaTextoCompacto(CONT_DataHoraCadastro) : Espacos(14)) +
           NumRFD(CONT_CROCadastro, 6) + ValRFD(valorZ(tot, "GrandeTotal"), 18) + usuario;
  if (temZ) {
    QString emissao = z.LerTexto(e, QStringLiteral("DataHoraEmissao"));
    // An emission time that cannot be read is replaced by the present one, to keep the column
    // filled.
    if (!TextoCompactoParaDataHora(emissao).isValid()) emissao = DataHoraParaTextoCompacto(QDateTime::currentDateTime());
    r << QStringLiteral("E12") + prefixo + crz + NumRFD(InteiroRFD(z.LerTexto(e, QStringLiteral("NumCOO"))), 6) +
             NumRFD(InteiroRFD(z.LerTexto(e, QStringLiteral("NumCRO"))), 6) + dia + emissao.left(14) +
             ValRFD(valorZ(tot, "VendaBruta"), 14) + QLatin1Char('N');
    QStringList totais;
    const auto totalizador = [&](const QString& codigo, double v) {
      totais << CompletarDireita(codigo, 7) + ValRFD(v, 13);
    };
    totalizador(QStringLiteral("F1"), valorZ(outras, "TotalSubstituicaoTributaria"));
    totalizador(QStringLiteral("I1"), valorZ(outras, "TotalIsencao"));
    totalizador(QStringLiteral("N1"), valorZ(outras, "TotalNaoTributado"));
    totalizador(QStringLiteral("AT"), valorZ(tot, "TotalAcrescimos"));
    totalizador(QStringLiteral("DT"), valorZ(tot, "TotalDescontos"));
    totalizador(QStringLiteral("Can-T"), valorZ(tot, "TotalCancelamentos"));
    const QStringList chaves = z.Chaves(QStringLiteral("Aliquotas"));
    // The code is the position plus the key without its first two characters: the second key,
    // "02T1800", gives "02T1800", always seven columns wide.
    for (int i = 0; i < chaves.size(); ++i)
      totalizador(NumRFD(i + 1, 2) + CompletarDireita(chaves[i].trimmed().mid(2), 5),
                  LerNumeroIni(z.LerTexto(QStringLiteral("Aliquotas"), chaves[i]), 0));
    totalizador(QStringLiteral("OPNF"), valorZ(tot, "TotalNaoFiscal"));
    // The order ignores case, so "Can-T" falls between "AT" and "DT", and the numbered rates come
    // before the letters.
    std::sort(totais.begin(), totais.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& t : totais)
      if (!t.trimmed().isEmpty()) r << QStringLiteral("E13") + prefixo + crz + t;
  }
  // The blanks of the model name become "?", which marks a record whose hash does not match:
  // "ZPM/1EF" padded to 20 ends in thirteen of them.
  const QString prefixoInvalido = serie + letra + QString(modelo).replace(QLatin1Char(' '), QLatin1Char('?')) + usuario;
  for (const QString& f : efiles) {
    // The record type comes from the name of the log: "e14.txt" gives "E14".
    const QString tipo = QStringLiteral("E") + f.mid(1, 2);
    for (const QString& linha : LinhasDoArquivo(log.filePath(f))) {
      if (linha.trimmed().isEmpty()) continue;
      const int h = int(linha.indexOf(QStringLiteral("|$|")));
      QString dados = linha;
      bool valida = true;
      if (h >= 0) {
        dados = linha.left(h);
        // The hash is accepted for the text with or without its outer blanks, since a record may
        // end in padding.
        valida = linha.mid(h + 3).trimmed() == CalcHashLog(dados.trimmed()).trimmed() ||
                 linha.mid(h + 3).trimmed() == CalcHashLog(dados).trimmed();
      }
      // A record that fails the check is kept in the file, with the other prefix.
      r << tipo + (valida ? prefixo : prefixoInvalido) + dados;
    }
  }
  // The file is built and signed under a temporary name. VerificaNovoDia takes the final name as
  // proof that the day is closed, so that name must appear only with the signed content.
  const QString tmp = log.filePath(QStringLiteral("rfd.tmp"));
  GravarArquivoInteiro(tmp, TextoIni(r));
  // The handler receives the path and must leave the signed text in that same file, which is read
  // again below.
  if (OnCalcEAD) OnCalcEAD(tmp);
  else fsEAD.AssinarArquivoComEAD(tmp, false);
  CriarPasta(DirECFMes());
  QFile t(tmp);
  if (!t.open(QIODevice::ReadOnly)) throw EVOZaRFD(QStringLiteral("Não foi possível ler o arquivo: ") + tmp);
  const QByteArray conteudo = t.readAll();
  t.close();
  GravarArquivoInteiro(ArqRFD(), conteudo);
  QFile::remove(tmp);
  // The logs go last, when the day's file is already written; an exception before this keeps them
  // for another attempt.
  for (const QString& f : efiles) QFile::remove(log.filePath(f));
}
