#pragma once
// A throwaway PostgreSQL cluster: initdb in a temporary folder, the server on a free loopback
// port (no socket file), removed with the folder at the end. Run as root, the cluster belongs to
// `nobody`, as PostgreSQL refuses to run as root. Every wait is pg_ctl's own, bounded.
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// A loopback port nothing listens on now.
inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(addr.sin_port);
}

class PostgresCluster {
public:
    // `durable`: every commit synced to the disk (for figures); tests need only what survives
    // a restart of the server, not of the machine.
    explicit PostgresCluster(bool durable = false) : port_(FreeLoopbackPort()) {
        for (const char* bin : {"/usr/lib/postgresql/17/bin", "/usr/lib/postgresql/16/bin",
                                "/usr/lib/postgresql/15/bin"})
            if (std::filesystem::exists(std::filesystem::path(bin) / "initdb")) bin_ = bin;
        if (bin_.empty())
            throw std::runtime_error("PostgreSQL is not installed (./dev setup installs it)");
        char name[] = "/tmp/formrun-pg-XXXXXX";
        if (!::mkdtemp(name)) throw std::runtime_error("no temporary folder");
        folder_ = name;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(name, nobody->pw_uid, nobody->pw_gid) != 0)
                throw std::runtime_error("cannot give the cluster's folder to nobody");
            asUser_ = "runuser -u nobody -- ";
        }
        Shell(bin_ + "/initdb -D " + data() + " -U formrun --auth=trust -E UTF8 --no-sync");
        std::ofstream(folder_ / "data" / "postgresql.conf", std::ios::app)
            << "listen_addresses = '127.0.0.1'\nport = " << port_
            << "\nunix_socket_directories = ''\nmax_connections = 300\n"
            << "fsync = " << (durable ? "on" : "off") << '\n';
        Start();
    }
    ~PostgresCluster() {
        std::system(
            (asUser_ + bin_ + "/pg_ctl -D " + data() + " -m immediate -w stop >/dev/null 2>&1")
                .c_str());
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    void Start() { Shell(bin_ + "/pg_ctl -D " + data() + " -l " + data() + "/log -w -t 60 start"); }
    // Ends every session (as a restart or a failover does) and stops the server.
    void Stop() { Shell(bin_ + "/pg_ctl -D " + data() + " -m fast -w -t 60 stop"); }

    std::string url(const std::string& database = "postgres") const {
        return "postgresql://formrun@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    // A new empty database of the cluster; its URL.
    std::string NewDatabase() {
        const std::string name = "services_" + std::to_string(++databases_);
        Column("CREATE DATABASE " + name + "", url());
        return url(name);
    }
    int port() const { return port_; }

    // The first column of every row of a query, in the cluster's first database or another.
    static std::vector<std::string> Column(const std::string& query, const std::string& url) {
        std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(url.c_str()), &PQfinish);
        if (PQstatus(conn.get()) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn.get()));
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn.get(), query.c_str()),
                                                        &PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK &&
            PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error(PQerrorMessage(conn.get()));
        std::vector<std::string> out;
        for (int i = 0; i < PQntuples(r.get()); ++i) out.push_back(PQgetvalue(r.get(), i, 0));
        return out;
    }
    std::vector<std::string> Column(const std::string& query) const { return Column(query, url()); }
    long long Count(const std::string& table) const {
        return std::stoll(Column("SELECT COUNT(*) FROM " + table).at(0));
    }

private:
    std::string data() const { return (folder_ / "data").string(); }
    void Shell(const std::string& command) const {
        const std::string line =
            asUser_ + command + " >>" + (folder_ / "setup.log").string() + " 2>&1";
        if (std::system(line.c_str()) != 0) {
            std::ifstream log(folder_ / "setup.log");
            throw std::runtime_error("failed: " + command + "\n" +
                                     std::string(std::istreambuf_iterator<char>(log), {}));
        }
    }

    std::string bin_;
    std::filesystem::path folder_;
    std::string asUser_;
    int port_;
    int databases_ = 0;
};

}  // namespace testing_support
