/*
 * Forks a listener running as another user and has HandToFrame connect to it; the child counts the
 * bytes that arrive and reports the count through a pipe.
 */
#include "app/SessionPlace.h"
#include "app/SessionSocket.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(SessionSocket, AStartTellsASocketOfAnotherUserNothing) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user";
    TempDir dir;
    const SessionPlace place(dir.Path().c_str());
    const std::string path = place.PathOf("frame-x");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    int ready[2], received[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(received), 0);
    // The other user's listener, where a frame of ours would be.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // The group is changed before the user, while root's rights still allow it, and listen
        // comes last because SO_PEERCRED shows a connecting process the credentials held at
        // listen.
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0 ||
            listen(fd, 8) != 0)
            _exit(1);
        [[maybe_unused]] const ssize_t up = write(ready[1], "", 1);
        const int start = accept(fd, nullptr, nullptr);
        long count = 0;
        char bytes[4096];
        for (ssize_t got; (got = read(start, bytes, sizeof bytes)) > 0;)
            count += got;
        [[maybe_unused]] const ssize_t told = write(received[1], &count, sizeof count);
        _exit(0);
    }
    // With these ends closed, a child that exits early makes the reads below return 0 instead of
    // blocking.
    close(ready[1]);
    close(received[1]);
    char up = 1;
    ASSERT_EQ(read(ready[0], &up, 1), 1);
    StartRequest request;
    request.Files = {"/secret/plans.bin"};
    // The peer's uid 65534 differs from this process's 0, so HandToFrame closes the connection
    // unsent and the child's read loop ends.
    EXPECT_FALSE(HandToFrame(path, request));
    long count = -1;
    ASSERT_EQ(read(received[0], &count, sizeof count), static_cast<ssize_t>(sizeof count));
    EXPECT_EQ(count, 0); // not even the header
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_EQ(status, 0);
    close(ready[0]);
    close(received[0]);
}
