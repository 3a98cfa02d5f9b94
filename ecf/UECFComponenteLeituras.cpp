// The component family: readings, the data of the last Z reduction, the
// fiscal-memory and MFD files and the national identification code.
#include "ecf/UECFComponente.h"

#include "core/UString.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const TVURaDORTiposDocumento kTodos{docTodos};

QDateTime InicioDoDia(const QDate& d) { return d.isValid() ? d.startOfDay() : QDateTime(); }

// "dd/mm/yy" or "dd/mm/yyyy"; null when empty or not a date.
QDate DataZ(const QString& texto) {
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) {
    d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
    if (d.isValid() && d.year() < 2000) d = d.addYears(100);
  }
  return d;
}

Currency ValorZOuZero(const QString& texto) {
  bool ok = false;
  const Currency c = Currency::FromString(texto.trimmed(), &ok);
  return ok ? c : Currency();
}

// The lines of a text file as bytes (CR LF or LF), without the last one
// when asked, written back whole with CR LF after every line.
void RemoverUltimaLinha(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(caminho));
  QByteArray texto = f.readAll();
  f.close();
  texto.replace("\r\n", "\n");
  if (texto.endsWith('\n')) texto.chop(1);
  QByteArrayList linhas = texto.isEmpty() ? QByteArrayList() : texto.split('\n');
  if (!linhas.isEmpty()) linhas.removeLast();
  QByteArray saida;
  for (const QByteArray& l : linhas) saida += l + "\r\n";
  GravarArquivoInteiro(caminho, saida);
}

}  // namespace

QHash<QString, QString> TECFComponente::LerDadosZ() {
  stgl.clear();
  QString texto = VURaDOR->DadosUltimaReducaoZ();
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  stgl = texto.split(QLatin1Char('\n'));
  QHash<QString, QString> dados;
  QString secao;
  for (const QString& linha : std::as_const(stgl)) {
    const QString l = linha.trimmed();
    if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
      secao = l.mid(1, l.size() - 2).trimmed().toLower();
    } else if (const int igual = int(l.indexOf(QLatin1Char('='))); igual > 0) {
      const QString chave = secao + QLatin1Char('/') + l.left(igual).trimmed().toLower();
      if (!dados.contains(chave)) dados.insert(chave, l.mid(igual + 1));
    }
  }
  return dados;
}

QString TECFComponente::EspelhoMFD(const std::function<void()>& ler) {
  return GerarArquivo(QStringLiteral("Espelho_MFD.txt"), true, [&](const QString& caminho) {
    stgl.clear();
    ler();
    QByteArray saida;
    for (const QString& l : std::as_const(stgl)) saida += TextoParaAnsi(l) + "\r\n";
    GravarArquivoInteiro(caminho, saida);
  });
}

bool TECFComponente::DiaFiscalFechado() {
  const QHash<QString, QString> z = LerDadosZ();
  return DataZ(z.value(QStringLiteral("ecf/dataecf"))) == DataZ(z.value(QStringLiteral("ecf/datamovimento")));
}

QString TECFComponente::DownloadMFD(const QDate& dtInicio, const QDate& dtFim) {
  try {
    return EspelhoMFD([&] { VURaDOR->LeituraMFDSerial(InicioDoDia(dtInicio), InicioDoDia(dtFim), stgl, kTodos); });
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em DownloadMFD"), e, fMarca.EstadoMFDPorData);
  }
}

QString TECFComponente::DownloadMFD(int inicio, int fim) {
  try {
    return EspelhoMFD([&] { VURaDOR->LeituraMFDSerial(inicio, fim, stgl, kTodos); });
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em DownloadMFD"), e);
  }
}

QString TECFComponente::GerarAtoCotepePAF(const QDate& dtInicio, const QDate& dtFim) {
  try {
    return GerarArquivo(QStringLiteral("ATO_MFD_DATA.TXT"), true, [&](const QString& caminho) {
      VURaDOR->ArquivoMFD_DLL(InicioDoDia(dtInicio), InicioDoDia(dtFim), QFile::encodeName(caminho), kTodos, finMFD);
    });
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em GerarAtoCotepePAF"), e);
  }
}

QString TECFComponente::GerarAtoCotepePAF(int inicio, int fim) {
  try {
    return GerarArquivo(QStringLiteral("ATO_MFD_COO.TXT"), true, [&](const QString& caminho) {
      VURaDOR->ArquivoMFD_DLL(inicio, fim, QFile::encodeName(caminho), kTodos, finMFD, tpcCOO);
    });
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em GerarAtoCotepePAF"), e);
  }
}

QString TECFComponente::GerarTDM(const QDate& dtInicio, const QDate& dtFim) {
  try {
    return GerarArquivo(QStringLiteral("ATO_TDM_DATA.TXT"), false, [&](const QString& caminho) {
      VURaDOR->ArquivoMFD_DLL(InicioDoDia(dtInicio), InicioDoDia(dtFim), QFile::encodeName(caminho), kTodos, finTDM);
    });
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QString::fromUtf8(fMarca.PrefixoTDM) + QStringLiteral("Erro em GerarTDM"), e));
  }
}

QString TECFComponente::GerarTDM(int inicio, int fim) {
  try {
    return GerarArquivo(QStringLiteral("ATO_TDM_COO.TXT"), false, [&](const QString& caminho) {
      VURaDOR->ArquivoMFD_DLL(inicio, fim, QFile::encodeName(caminho), kTodos, finTDM, tpcCOO);
    });
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QString::fromUtf8(fMarca.PrefixoTDM) + QStringLiteral("Erro em GerarTDM"), e));
  }
}

QString TECFComponente::CodigoIdentificacao(const TIdentificacaoECF* Tabela, int Linhas, const QString& Modelo,
                                            const QString& Versao) {
  for (int i = 0; i < Linhas; ++i)
    if (Modelo == QLatin1String(Tabela[i].Modelo) && Versao == QLatin1String(Tabela[i].Versao))
      return QString::fromLatin1(Tabela[i].Codigo);
  return QString();
}

QString TECFComponente::GetIdentificacao() {
  try {
    QString modelo = GetModeloECF();
    if (!fMarca.Epson) {
      const int traco = int(modelo.indexOf(QStringLiteral("- ")));
      modelo = traco >= 0 ? modelo.mid(traco + 2) : modelo.mid(1);
    }
    return CodigoIdentificacao(fMarca.Tabela, fMarca.LinhasTabela, modelo, GetVersaoSB());
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em GetIdentificacao"), e);
  }
}

QDate TECFComponente::GetUltimaRZData() { return DataZ(LerDadosZ().value(QStringLiteral("ecf/datamovimento"))); }
int TECFComponente::GetUltimaRZCRO() { return LerDadosZ().value(QStringLiteral("ecf/numcro")).trimmed().toInt(); }
int TECFComponente::GetUltimaRZCRZ() { return LerDadosZ().value(QStringLiteral("ecf/numcrz")).trimmed().toInt(); }
int TECFComponente::GetUltimaRZCOO() { return LerDadosZ().value(QStringLiteral("ecf/numcoo")).trimmed().toInt(); }
Currency TECFComponente::GetUltimaRZGT() {
  return ValorZOuZero(LerDadosZ().value(QStringLiteral("totalizadores/grandetotal")));
}

Currency TECFComponente::GetUltimaRZGTInicial() {
  const QHash<QString, QString> z = LerDadosZ();
  return ValorZOuZero(z.value(QStringLiteral("totalizadores/grandetotal"))) -
         ValorZOuZero(z.value(QStringLiteral("totalizadores/vendabruta")));
}

QStringList TECFComponente::GetUltimaRZTotalizadores(TQuery*) {
  try {
    QStringList r;
    const QHash<QString, QString> z = LerDadosZ();
    auto linha = [&r](const QString& codigo, const QString& valor) {
      r << QLatin1Char('[') + codigo + QStringLiteral("] ") + ValorZOuZero(valor).ToString(2);
    };
    VURaDOR->LerTotaisAliquota();
    const QList<TVURaDORAliquota>& aliquotas = VURaDOR->Aliquotas();
    for (int i = 0; i < aliquotas.size(); ++i) {
      const Currency percentual = Currency::FromDoubleHalfEven(aliquotas[i].Aliquota).RoundHalfAway(2);
      const QString chave = PreencherEsquerda(QString::number(i + 1), QStringLiteral("0"), 2) +
                            QString(aliquotas[i].Tipo) +
                            PreencherEsquerda(QString::number(percentual.Raw() / 100), QStringLiteral("0"), 4);
      linha(chave, z.value(QStringLiteral("aliquotas/") + chave.toLower()));
    }
    static const char* const kOutras[][2] = {
        {"F1", "outrasicms/totalsubstituicaotributaria"},   {"I1", "outrasicms/totalisencao"},
        {"N1", "outrasicms/totalnaotributado"},             {"FS1", "outrasicms/totalsubstituicaotributariaissqn"},
        {"IS1", "outrasicms/totalisencaoissqn"},            {"NS1", "outrasicms/totalnaotributadoissqn"},
        {"DT", "totalizadores/totaldescontos"},             {"DS", "totalizadores/totaldescontosissqn"},
        {"AT", "totalizadores/totalacrescimos"},            {"AS", "totalizadores/totalacrescimosissqn"},
        {"Can-T", "totalizadores/totalcancelamentos"},      {"Can-S", "totalizadores/totalcancelamentosissqn"},
        {"OPNF", "totalizadores/totalnaofiscal"}};
    for (const auto& o : kOutras) linha(QString::fromLatin1(o[0]), z.value(QString::fromLatin1(o[1])));
    return r;
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em GetUltimaRZTotalizadores"), e);
  }
}

bool TECFComponente::LeituraX() {
  VURaDOR->LeituraX();
  return true;
}

bool TECFComponente::ReducaoZ() {
  VURaDOR->ReducaoZ(QDateTime());
  return true;
}

QString TECFComponente::LMFporCRZ(int CRZInicial, int CRZFinal, TGeracaoMF tpGeracao, TLeituraMF tpLeitura) {
  try {
    if (CRZInicial <= 0 || CRZFinal <= 0) throw Exception(QStringLiteral("Uma das datas está em branco."));
    switch (tpGeracao) {
      case Imprimir:
        if (tpLeitura == Simples)
          VURaDOR->PafMF_LMFS_Impressao(CRZInicial, CRZFinal);
        else
          VURaDOR->PafMF_LMFC_Impressao(CRZInicial, CRZFinal);
        return QString();
      case ArqEspelho: {
        const QString caminho = Arquivo(QStringLiteral("ArqMF_") +
                                        PreencherEsquerda(QString::number(CRZInicial), QStringLiteral("0"), 6) +
                                        QLatin1Char('_') +
                                        PreencherEsquerda(QString::number(CRZFinal), QStringLiteral("0"), 6) +
                                        QStringLiteral(".txt"));
        PrepararArquivo(caminho);
        if (tpLeitura == Simples)
          VURaDOR->PafMF_LMFS_Espelho(CRZInicial, CRZFinal, caminho);
        else
          VURaDOR->PafMF_LMFC_Espelho(CRZInicial, CRZFinal, caminho);
        ConferirArquivo(caminho);
        return caminho;
      }
      case ArqCotepeIcms:
        return QString();
    }
    return QString();
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em LMFporCRZ"), e);
  }
}

QString TECFComponente::LMFporData(const QDate& dtInicial, const QDate& dtFinal, TGeracaoMF tpGeracao,
                                   TLeituraMF tpLeitura) {
  try {
    if (!dtInicial.isValid() || !dtFinal.isValid()) throw Exception(QStringLiteral("Uma das datas está em branco."));
    QString caminho;
    switch (tpGeracao) {
      case Imprimir:
        VURaDOR->LeituraMemoriaFiscal(InicioDoDia(dtInicial), InicioDoDia(dtFinal), tpLeitura == Simples);
        return QString();
      case ArqEspelho:
        caminho = Arquivo(QStringLiteral("ArqMF_") + dtInicial.toString(QStringLiteral("yyyyMMdd")) +
                          QLatin1Char('_') + dtFinal.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
        PrepararArquivo(caminho);
        if (tpLeitura == Simples)
          VURaDOR->PafMF_LMFS_Espelho(InicioDoDia(dtInicial), InicioDoDia(dtFinal), caminho);
        else
          VURaDOR->PafMF_LMFC_Espelho(InicioDoDia(dtInicial), InicioDoDia(dtFinal), caminho);
        break;
      case ArqCotepeIcms:
        caminho = Arquivo(QStringLiteral("ATO_MF_DATA.TXT"));
        PrepararArquivo(caminho);
        VURaDOR->PafMF_LMFC_Cotepe1704(InicioDoDia(dtInicial), InicioDoDia(dtFinal), caminho);
        break;
    }
    ConferirArquivo(caminho);
    RemoverUltimaLinha(caminho);
    AssinaArquivo(caminho);
    return caminho;
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em LMFporData"), e);
  }
}
